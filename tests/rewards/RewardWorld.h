#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/DiamondStoreView.h"
#include "core/BigNumber.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Label.h"
#include "platform/headless/FakeServices.h"
#include "services/TrakkoMgr.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"
#include "ui/ExchangeView.h"
#include "ui/SpeedUpWindowView.h"

namespace rewards_test {

/// The amount of a big number as a plain double, for comparisons in tests.
inline double Amount(const BigNumber& n) {
    return n.number * std::pow(1000.0, n.units - 1);
}

/// The real main scene of a player who has reached dog level 12, on the virtual clock with
/// fake services; attribution events are collected in `events`.
class RewardWorld : public testing_support::MainSceneWorld {
public:
    explicit RewardWorld(const std::string& assetsDir = LAPDOGS_ASSETS_DIR)
        : MainSceneWorld(assetsDir) {
        storeReview->canRequest = false;
        purchases = &platform::Services::Set<platform::IPurchases>(
            std::make_unique<platform::FakePurchases>());
        store->SetInt("GetMaxBuildLv", 12);
        store->SetInt("Level", 10);
        store->SetInt("NewPlayer", 1);
    }

    /// Builds the scene and finds the HUD and the windows.
    void Open() {
        Start(2);
        // Milestones and pack events both reach the attribution gateway.
        TrakkoMgr::Reset();
        DataManager::attributionEvent = &TrakkoMgr::TrackEvent;
        canvas = scene->FindObjectOfType<CanvasManager>();
        engine::GameObject& root = canvas->gameObject();
        speedUpWindow = root.FindChild("SpeedUpWindow");
        exchangeWindow = root.FindChild("ExchangeView");
        speedUp = speedUpWindow->GetComponent<SpeedUpWindowView>();
        exchange = exchangeWindow->GetComponent<ExchangeView>();
        diamondStore = canvas->diamondStore.Get();
    }

    void Tap(const std::string& path, int frames = 1) {
        driver->TapButton(path);
        driver->Frames(frames);
    }
    bool IsOpen(const engine::GameObject* window) const {
        return window && window->activeInHierarchy();
    }
    bool LoadingShown() const { return IsOpen(canvas->Loading.Get()); }
    std::string WarningText() const {
        engine::GameObject* line = canvas->Warning.Get();
        if (!line || !line->activeSelf()) {
            return "";
        }
        return line->GetComponentInChildren<engine::Label>(true)->text();
    }
    /// The window flags as one comparable value: isUILayer, isOtherLayerOpen, isOnShop.
    std::tuple<bool, bool, bool> Flags() const {
        return {canvas->isUILayer, canvas->isOtherLayerOpen, canvas->isOnShop};
    }

    platform::FakePurchases* purchases = nullptr;
    /// The names of the attribution events sent since the scene was opened.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& [name, value] : TrakkoMgr::SentEvents()) {
            names.push_back(name);
        }
        return names;
    }
    CanvasManager* canvas = nullptr;
    engine::GameObject* speedUpWindow = nullptr;
    engine::GameObject* exchangeWindow = nullptr;
    engine::GameObject* diamondStore = nullptr;
    SpeedUpWindowView* speedUp = nullptr;
    ExchangeView* exchange = nullptr;
};

}  // namespace rewards_test
