#include "ui/ExchangeView.h"

#include <cmath>

#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ShopManager.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

namespace {

bool IsOpen(const engine::Handle<engine::GameObject>& window) {
    const engine::GameObject* object = window.Get();
    return object && object->activeInHierarchy();
}

}  // namespace

BigNumber ExchangeView::CostOf(const BigNumber& pathCoins) {
    // 10 000 = 10 × 1000: one exponent step up and ten times the mantissa.
    return BigNumber(pathCoins.number * 10, pathCoins.units + 1);
}

BigNumber ExchangeView::MaxFor(const BigNumber& coins) {
    const double n = coins.number;
    const int u = coins.units;
    if (n / CoinsPerPathCoin < 1 && u > 1) {
        return BigNumber(std::floor(n / 10), u - 1);
    }
    return BigNumber(std::floor(n / CoinsPerPathCoin), u);
}

void ExchangeView::Start() {
    Min();
}

void ExchangeView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        view_text::RaiseBelow(gameObject(), canvas->banner.Get());
    }
    openedOverStore_ = false;
    if (canvas) {
        if (canvas->isOtherLayerOpen) {
            // The diamond store is open below: this window is its second layer.
            openedOverStore_ = IsOpen(canvas->diamondStore);
        }
        isSecoundView = window_layer::OpenOver(canvas);
    }
    ShowChoice();
    ShowHaveCoins();
}

void ExchangeView::OnDisable() {
    CanvasManager* canvas = canvasManager();
    if (!canvas || gameObject().IsDestroyQueued()) {
        return;
    }
    // The diamond store below keeps the second layer marked.
    window_layer::CloseOver(canvas, isSecoundView,
                            openedOverStore_ && IsOpen(canvas->diamondStore));
    auto hideCoinPanel = [canvas] { view_text::SetShown(canvas->coinTextLeft, false); };
    if (!isSecoundView) {
        hideCoinPanel();
    }
    if (canvas->isOnShop && !openedOverStore_) {
        // The shop's upgrade prices were drawn for the old path-coin balance: it closes too,
        // and lets the screen go with it.
        window_layer::Close(canvas);
        if (engine::GameObject* shop = canvas->store.Get()) {
            if (auto* manager = shop->GetComponent<ShopManager>()) {
                manager->CleanView();
            }
            shop->SetActive(false);
        }
        hideCoinPanel();
    }
    if (canvas->isShowOfflinewView) {
        hideCoinPanel();
    }
}

void ExchangeView::Update(float) {
    if (auto* button = exchangeBtn.Get()) {
        BigNumber chosen = exchangeNum;
        button->interactable = chosen.IsBiggerAndNotEquals(min);
    }
    ShowHaveCoins();
}

void ExchangeView::ShowHaveCoins() {
    // Coins keep arriving while the window is open; the line is only redrawn when they change.
    const BigNumber& coins = DataManager::coins;
    if (coins.number == shownCoinsNumber_ && coins.units == shownCoinsUnits_) {
        return;
    }
    shownCoinsNumber_ = coins.number;
    shownCoinsUnits_ = coins.units;
    BigNumber shown = coins;
    view_text::SetLabel(haveCoinsText,
                        view_text::Format(view_text::Localized("ExchangeHave"), shown.ToString()));
}

void ExchangeView::ShowChoice() {
    BigNumber shown = exchangeNum;
    view_text::SetLabel(exchangeNumText, shown.ToString());
}

bool ExchangeView::Check() {
    BigNumber coins = DataManager::coins;
    return coins.IsBiggerThan(CostOf(exchangeNum));
}

void ExchangeView::SetUseCoinsText() {
    // Every press of the window's buttons ends here, so every press clicks.
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    useCoinsNum = CostOf(exchangeNum);
    BigNumber shown = useCoinsNum;
    view_text::SetLabel(useCoinsText, shown.ToString());
}

void ExchangeView::Min() {
    exchangeNum = min;
    ShowChoice();
    SetUseCoinsText();
}

void ExchangeView::Add() {
    const BigNumber before = exchangeNum;
    exchangeNum.Add(one);
    if (Check()) {
        ShowChoice();
    } else {
        exchangeNum = before;
        TellCoinsShort();
    }
    SetUseCoinsText();
}

void ExchangeView::TellCoinsShort() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowWarning("ExchangeShort");
    }
}

void ExchangeView::Minus() {
    BigNumber chosen = exchangeNum;
    if (chosen.IsBiggerAndNotEquals(min)) {
        exchangeNum.Minus(one);
        ShowChoice();
    }
    SetUseCoinsText();
}

void ExchangeView::Max() {
    exchangeNum = MaxFor(DataManager::coins);
    ShowChoice();
    BigNumber chosen = exchangeNum;
    if (!chosen.IsBiggerAndNotEquals(min)) {
        TellCoinsShort();
    }
    SetUseCoinsText();
}

void ExchangeView::Exchange() {
    BigNumber chosen = exchangeNum;
    if (!chosen.IsBiggerAndNotEquals(min)) {
        return;
    }
    // The coins may have gone down since the choice was made (a purchase in the shop below):
    // never pay out path coins for coins the player does not have.
    // The cost that was compared is the cost paid: the comparison fixes it into the coins' unit.
    BigNumber cost = CostOf(exchangeNum);
    BigNumber coins = DataManager::coins;
    if (!coins.IsBiggerThan(cost)) {
        Max();
        return;
    }
    // The coins paid and the path coins bought are saved together.
    SaveAction action;
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    if (auto* particles = effect1.Get()) {
        particles->Play();
    }
    view_text::SetShown(effect2, true);
    const BigNumber bought = exchangeNum;
    if (CanvasManager* canvas = canvasManager()) {
        canvas->UpdateCoin("-", cost);
        canvas->UpdatePathCoin("+", bought);
    }
    Min();
    StartSequence(EffectHide());
}

engine::Sequence ExchangeView::EffectHide() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundCurrencyExchange();
    }
    co_await engine::Wait(2.5f);
    view_text::SetShown(effect2, false);
}
