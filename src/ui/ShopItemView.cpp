/*
 * Fills one reusable shop entry from a unit record and carries out its purchase by coins, diamonds
 * or a rewarded video. InitModelData picks the way of paying and the price from the level's
 * distance to the coin limit. BuyBuildCallBack then rolls for a free upgrade and goes on to the
 * purchase, the upgrade window or the video. While the button is disabled, FixedUpdate keeps
 * comparing the coin price with the balance. The video's outcome arrives through a subscription
 * that is dropped on reuse, on disabling and after either outcome.
 */
#include "ui/ShopItemView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BlocksManager.h"
#include "board/BuildPrice.h"
#include "board/FreeUp.h"
#include "core/ConfigFileMgr.h"
#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/BuildFreeUpView.h"
#include "ui/CanvasManager.h"

namespace {

/// Where the level's icon sits in the entry: the left slot.
constexpr engine::Vector2 IconAnchor{0, 0.5f};
constexpr engine::Vector2 IconPosition{64, 0};

std::string Text(const std::string& key) {
    return ConfigFileMgr::GetContentByKey(key).value_or(key);
}

void SetLabel(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (auto* l = label.Get()) {
        l->SetText(text);
    }
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetFill(const engine::Handle<engine::UiImage>& image, float amount) {
    if (auto* i = image.Get()) {
        i->SetFillAmount(amount);
    }
}

}  // namespace

void ShopItemView::OnEnable() {
    upLv = 0;
}

void ShopItemView::OnDisable() {
    // A video answered after the entry went away pays nothing here.
    StopListening();
}

void ShopItemView::StopListening() {
    isListen = false;
    adSubscription_.Reset();
}

void ShopItemView::SetFace(std::string_view sprite) {
    if (auto* button = buyBtn.Get()) {
        if (auto* face = button->GetComponent<engine::UiImage>()) {
            face->SetSprite(sprite);
        }
    }
}

void ShopItemView::SetEnabled(bool enabled) {
    if (auto* button = buyBtn.Get()) {
        button->interactable = enabled;
    }
}

void ShopItemView::SetPriceSp(int index) {
    if (auto* image = priceImg.Get()) {
        image->SetSprite(priceSps[std::size_t(index)]);
    }
}

// Other text replaces the price here, so priceShown_ falls and the next ShowPrice writes even an
// unchanged number.
void ShopItemView::SetButtonText(std::string_view text) {
    SetLabel(buyBtnText, text);
    priceShown_ = false;
}

void ShopItemView::ShowPrice() {
    if (priceShown_ && shownPrice_.number == priceBigNumber.number &&
        shownPrice_.units == priceBigNumber.units) {
        return;
    }
    SetLabel(buyBtnText, priceBigNumber.ToString());
    shownPrice_ = priceBigNumber;
    priceShown_ = true;
}

// A row that is not a ModelBuild, or whose level is outside 1 to the number of configs, is refused
// before the first write, so the entry keeps its former content.
void ShopItemView::InitModelData(IModel& _model) {
    auto* record = dynamic_cast<ModelBuild*>(&_model);
    const auto& configs = DataManager::buildConfigList;
    if (!record || record->BuildLv < 1 || record->BuildLv > int(configs.size())) {
        return;
    }
    const int level = record->BuildLv;

    // The entry may have been waiting for a video on behalf of its former level; that outcome must
    // not pay out for the new one.
    StopListening();
    payType = 0;
    // The entry shares the record of the unit list, so every purchase counts where it is saved.
    buildModel.reset();
    // Level 1 sits at index 0. The list's pointer is taken only when it leads to this very record,
    // so an equal level in another object is not mixed up with it.
    if (level <= int(DataManager::buildInfoList.size())) {
        auto shared = std::dynamic_pointer_cast<ModelBuild>(DataManager::buildInfoList[level - 1]);
        if (shared.get() == record) {
            buildModel = std::move(shared);
        }
    }
    if (!buildModel) {
        // The aliasing constructor with an empty owner gives a pointer that is not null but keeps
        // nothing alive: the record must outlive its use by this entry.
        buildModel = std::shared_ptr<ModelBuild>(std::shared_ptr<ModelBuild>(), record);
    }
    buildConfigInfo = configs[std::size_t(level - 1)];
    // The row is chosen by the highest level reached: with getMaxBuildLv at 12 it is
    // "FreeBuild12", and its FreeBuildLv names the one level offered free.
    const ConfigRow freeRow = GlobalKeyValue::GetXmlDataByKey(
        "FreeBuildInfo", "FreeBuild" + std::to_string(DataManager::getMaxBuildLv));

    // An entry is reused for other levels while the list scrolls: every part of its look is
    // set again here, also those a zone does not mention.
    SetEnabled(false);
    SetShown(grayImg.Get(), false);
    SetShown(questionMarkText ? &questionMarkText->gameObject() : nullptr, false);
    SetFace("Sprites/BtnCoin");
    // Each fill makes a new icon object, so the former one is destroyed first; otherwise icons
    // would pile up in a reused entry.
    if (auto* old = icon.Get()) {
        scene().Destroy(old);
        icon.Reset();
    }
    engine::GameObject& iconObject =
        scene().Instantiate("Prefabs/BuildIcon/BICON" + std::to_string(level), &gameObject());
    if (auto* rect = iconObject.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(IconAnchor, IconAnchor);
        rect->SetAnchoredPosition(IconPosition);
    }
    icon = ObjectRef(&iconObject);

    SetLabel(buildNameText, Text("Building" + std::to_string(level)));
    buildLv = level;
    buyNum = record->BuyNum;
    const std::string need =
        std::to_string(GlobalKeyValue::GetIntDataByKey(buildConfigInfo, "UnlockNeedLv", 0));
    // Drops the former level's text and lowers priceShown_, so a ShowPrice below writes even when
    // the new level costs the same.
    SetButtonText("");

    int sp = PriceSpCoin;
    // With maxBuildByCoinLv at 6, levels up to 6 give d <= 0 and cost coins, 7 and 8 take
    // diamonds, 9 and 10 take the grey branch, and 11 and up the last one. The check against
    // getMaxBuildLv comes first and overrides all of these.
    const int d = level - DataManager::maxBuildByCoinLv;
    if (level > DataManager::getMaxBuildLv) {
        // The inactive icon also keeps FixedUpdate away from this entry; otherwise the refresh
        // would write a coin price over the unlock level.
        iconObject.SetActive(false);
        SetShown(grayImg.Get(), true);
        SetShown(questionMarkText ? &questionMarkText->gameObject() : nullptr, true);
        SetButtonText(need);
        SetLabel(buildNameText, "???????");
        SetFill(speedProgressImg, 0);
        SetFill(earnProgressImg, 0);
        sp = PriceSpLocked;
    } else {
        if (d <= 0) {
            // Computed for the free entry too, because OnRewardedAdCompleted shows this price when
            // the entry goes back to coins.
            priceBigNumber = BuildPrice::CoinPrice(buildConfigInfo, record->BuyNum);
            if (DataManager::isFree &&
                GlobalKeyValue::GetIntDataByKey(freeRow, "FreeBuildLv", 0) == level) {
                payType = 2;
                SetButtonText(Text("Free"));
                SetEnabled(true);
                SetFace("Sprites/BtnFree");
                sp = PriceSpFree;
            } else {
                ShowPrice();
                BigNumber price = priceBigNumber;
                SetEnabled(!price.IsBiggerAndNotEquals(DataManager::coins));
                sp = PriceSpCoin;
            }
        } else if (d <= 2) {
            payType = 1;
            SetEnabled(true);
            SetFace("Sprites/BtnDiamond");
            priceBigNumber =
                BigNumber(GlobalKeyValue::GetDoubleDataByKey(buildConfigInfo, "DimondPrice", 0), 1);
            ShowPrice();
            sp = PriceSpDiamond;
        } else if (d <= 4) {
            SetShown(grayImg.Get(), true);
            SetButtonText(need);
            sp = PriceSpLocked;
        } else {
            sp = PriceSpCoin;
        }
        SetFill(speedProgressImg, GlobalKeyValue::GetFloatDataByKey(buildConfigInfo, "Speed", 0));
        SetFill(earnProgressImg, GlobalKeyValue::GetFloatDataByKey(buildConfigInfo, "Earnings", 0));
    }
    UpdateDiscount();
    SetPriceSp(sp);
}

void ShopItemView::UpdateDiscount() {
    const bool shown = DataManager::buffCutPrice > 0;
    SetShown(discountIcon.Get(), shown);
    if (shown) {
        // The fraction is a float (0.15f is 0.150000006): the percentage is rounded to
        // hundredths first, so the badge reads "15%", never "15.000001%".
        const double percent = std::round(double(DataManager::buffCutPrice) * 10000) / 100;
        // A cut of 0.125 becomes 1250 and then 12.5, so the badge can keep up to two decimals of
        // the percentage.
        SetLabel(discountText, PlaneGameManager::DefaultText(float(percent)) + "%\n" +
                                   ConfigFileMgr::GetContentByKey("DiscountOff").value_or("off"));
    }
}

// Diamond and free entries are filled with an enabled button, so this refresh leaves their labels
// alone. Once UpdateCoinBtn enables the button, the refresh stops until something disables it
// again.
void ShopItemView::FixedUpdate() {
    engine::Button* button = buyBtn.Get();
    engine::GameObject* shownIcon = icon.Get();
    if (button && !button->interactable && shownIcon && shownIcon->activeSelf()) {
        UpdateCoinBtn();
    }
}

void ShopItemView::UpdateCoinBtn() {
    if (!buildModel || buildLv < 1) {
        return;
    }
    // The count is read from the record and not from buyNum, so a purchase counted there by other
    // code also reaches this price.
    priceBigNumber = BuildPrice::CoinPrice(buildConfigInfo, buildModel->BuyNum);
    ShowPrice();
    BigNumber price = priceBigNumber;
    if (auto* button = buyBtn.Get(); button && !price.IsBiggerAndNotEquals(DataManager::coins)) {
        button->interactable = true;
    }
}

void ShopItemView::BuyBuildCallBack() {
    BlocksManager* board = blocksManager();
    if (!board || !buildModel) {
        return;
    }
    // The roll is made and kept in upLv before the board is checked, so a press with no free block
    // rolls as well.
    upLv = FreeUp::GetFreeUpLv(buildLv, payType);
    // A free block is required before any payment, video or window, so none of them starts with
    // nowhere to put the unit.
    if (!board->FirstFreeBlock()) {
        if (CanvasManager* canvas = canvasManager()) {
            canvas->ShowWarning("WarningNoMoreBlock");
        }
    } else if (upLv <= 0) {
        if (payType == 2) {
            if (SoundManager* sound = soundManager()) {
                sound->SoundUIClick();
            }
            ShowRewardedAd();
        } else {
            buyNum += board->CreatBuildingByCoin(priceBigNumber, *buildModel, buildLv, payType);
        }
    } else if (CanvasManager* canvas = canvasManager()) {
        // A roll above 0 leads here for every way of paying, the free unit included: the window
        // gets payType and the price, and no video is asked for by this press.
        if (engine::GameObject* window = canvas->buildingFreeUp.Get()) {
            window->SetActive(true);
            if (auto* view = window->GetComponent<BuildFreeUpView>()) {
                view->InitData(buildLv, upLv, buyNum, buildModel, priceBigNumber, payType);
            }
        }
    }
    // The next coin price is worked out at once, since FixedUpdate does not refresh an entry whose
    // button is enabled.
    if (payType == 0) {
        UpdateCoinBtn();
    }
}

void ShopItemView::ShowRewardedAd() {
    // A second press before the outcome keeps the existing subscription, so one watched video does
    // not place two units.
    if (!isListen) {
        isListen = true;
        // The callbacks hold a handle instead of the bare pointer and check it when the outcome
        // comes, since the view may be gone by then.
        engine::Handle<ShopItemView> self(this);
        adSubscription_ = RewardedAdEvents::Subscribe(
            [self] {
                if (ShopItemView* view = self.Get()) {
                    view->OnRewardedAdCompleted();
                }
            },
            [self] {
                if (ShopItemView* view = self.Get()) {
                    view->OnRewardedAdSkipped();
                }
            });
    }
    // The request comes after the subscription, so even an outcome reported at once finds its
    // listener.
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowRewardAd();
    }
}

void ShopItemView::OnRewardedAdCompleted() {
    // The daily video task ("1901") counts here once the daily tasks exist.
    PlaneGameManager::isAd = false;
    StopListening();
    // The offer is ended both in memory and in the stored value, so an entry filled later is not
    // free again.
    DataManager::isFree = 0;
    ManagerUserInfo::SetDataByKey("IsExitFree", 0);
    if (BlocksManager* board = blocksManager(); board && buildModel) {
        // The literal 2 marks the unit as free, while priceBigNumber still holds its coin price.
        buyNum += board->CreatBuildingByCoin(priceBigNumber, *buildModel, buildLv, 2);
    }
    // From here the entry sells for coins without a new InitModelData: payment kind, icon, face,
    // price and button must all change together.
    payType = 0;
    SetPriceSp(PriceSpCoin);
    SetFace("Sprites/BtnCoin");
    ShowPrice();
    BigNumber price = priceBigNumber;
    SetEnabled(!price.IsBiggerAndNotEquals(DataManager::coins));
}

// isFree and payType stay as they were, so the offer remains and another press subscribes anew.
void ShopItemView::OnRewardedAdSkipped() {
    PlaneGameManager::isAd = false;
    StopListening();
}
