/*
 * Reads the reward windows through the HUD, and the upgrades and boost times from DataManager.
 * Speed-up and exchange are looked up by child name and listed in the window list when open, while
 * the diamond store comes from a handle on the HUD and only gets an "open" flag here. Without a
 * CanvasManager nothing is written, not even the values that come from DataManager.
 */
#include "scene/dump/RewardsDump.h"

#include "ads/DiamondItemView.h"
#include "ads/DiamondStoreView.h"
#include "core/ModelBuff.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "ui/CanvasManager.h"
#include "ui/ExchangeView.h"
#include "ui/SpeedUpWindowView.h"

namespace {

nlohmann::json Amount(BigNumber value) {
    return {{"number", value.number}, {"units", value.units}, {"text", value.ToString()}};
}

bool IsOpen(const engine::GameObject* window) {
    return window && window->activeInHierarchy();
}

}  // namespace

void DumpRewardWindows(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows) {
    auto* hud = scene.FindObjectOfType<CanvasManager>();
    if (!hud) {
        return;
    }
    engine::GameObject& canvas = hud->gameObject();

    // The lookup goes by object name, so renaming SpeedUpWindow makes it read as closed.
    engine::GameObject* speedUp = canvas.FindChild("SpeedUpWindow");
    if (IsOpen(speedUp)) {
        windows.push_back("speedUpWindow");
    }
    // The section is written even when the window is missing; only the time and price depend on
    // its view.
    nlohmann::json speed = {{"open", IsOpen(speedUp)},
                            {"buffSpeedTime", DataManager::buffSpeedTime},
                            {"speedUpTimeLimit", DataManager::speedUpTimeLimit}};
    if (auto* view = speedUp ? speedUp->GetComponent<SpeedUpWindowView>() : nullptr) {
        speed["time"] = view->time ? view->time->text() : "";
        speed["price"] = view->price ? view->price->text() : "";
    }
    out["speedUp"] = std::move(speed);

    engine::GameObject* exchange = canvas.FindChild("ExchangeView");
    if (IsOpen(exchange)) {
        windows.push_back("exchangeView");
    }
    // Unlike "speedUp", this section is left out when the view is not found.
    if (auto* view = exchange ? exchange->GetComponent<ExchangeView>() : nullptr) {
        out["exchange"] = {
            {"open", IsOpen(exchange)},
            {"exchangeNum", Amount(view->exchangeNum)},
            {"useCoins", Amount(view->useCoinsNum)},
            {"exchangeEnabled", view->exchangeBtn && view->exchangeBtn->interactable},
            {"isSecoundView", ExchangeView::isSecoundView}};
    }

    nlohmann::json levels = nlohmann::json::array();
    for (const auto& model : DataManager::buffInfoList) {
        // Null entries and models of another type fail the cast and are skipped.
        if (const auto* buff = dynamic_cast<const ModelBuff*>(model.get())) {
            levels.push_back({{"BuffId", buff->BuffId},
                              {"BuffType", buff->BuffType},
                              {"BuffLv", buff->BuffLv},
                              {"BuffState", buff->BuffState}});
        }
    }
    // The two levels are one above the stored values: an equipmentId1 of 0 is reported as
    // runwayLevel 1.
    out["upgrades"] = {{"runwayLevel", DataManager::equipmentId1 + 1},
                       {"discountLevel", DataManager::equipmentId2 + 1},
                       {"buffCutPrice", DataManager::buffCutPrice},
                       {"entries", std::move(levels)}};

    engine::GameObject* store = hud->diamondStore.Get();
    nlohmann::json rows = nlohmann::json::array();
    // Rows come from the children of Panel/Items that carry a DiamondItemView. If the store or
    // that path is missing, the section still appears with an empty "rows" array.
    if (store) {
        if (engine::GameObject* items = store->FindChild("Panel/Items")) {
            for (std::size_t i = 0; i < items->childCount(); ++i) {
                if (auto* row = items->GetChild(i)->GetComponent<DiamondItemView>()) {
                    rows.push_back({{"product", DiamondItemView::ProductName(row->diamondValue)},
                                    {"price", row->PriceText ? row->PriceText->text() : ""},
                                    {"bonus", row->BonusText ? row->BonusText->text() : ""},
                                    {"bonusShown", row->Bonus && row->Bonus->activeSelf()}});
                }
            }
        }
    }
    out["diamondStore"] = {{"open", IsOpen(store)},
                           {"isSecoundView", DiamondStoreView::isSecoundView},
                           {"isAd", PlaneGameManager::isAd},
                           {"rows", std::move(rows)}};
}
