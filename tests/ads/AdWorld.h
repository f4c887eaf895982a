#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "ads/AdsManagerScript.h"
#include "ads/CommonAdWindowView.h"
#include "ads/RewardedAdEvents.h"
#include "ads/VidoraScript.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/EventSystem.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace ads_test {

/// The real main scene of a player who has finished the tutorial, with fake ad services the
/// test answers, and the attribution events the game sends.
class AdWorld : public testing_support::MainSceneWorld {
public:
    AdWorld() {
        AdsManagerScript::ResetStatics();
        RewardedAdEvents::Reset();
        DataManager::attributionEvent = [this](std::string_view name, std::string_view value) {
            events.emplace_back(std::string(name) + "=" + std::string(value));
        };
    }
    ~AdWorld() {
        AdsManagerScript::ResetStatics();
        RewardedAdEvents::Reset();
    }

    /// Starts the scene; the attribution hook set up here survives the loading of the state.
    void Begin() {
        auto hook = DataManager::attributionEvent;
        Start(2);
        DataManager::attributionEvent = hook;
        canvas = scene->FindObjectOfType<CanvasManager>();
    }

    engine::GameObject& Balloon() { return *scene->Find("Ballon"); }
    bool BalloonFlying() {
        auto* animator = Balloon().GetComponent<engine::Animator>();
        return animator && animator->GetBool("isShow");
    }
    /// Waits for the balloon's next flight to be in view.
    void WaitForBalloon() {
        for (int frame = 0; frame < 60 * 40 && !BalloonFlying(); ++frame) {
            driver->Frames(1);
        }
        if (!BalloonFlying()) {
            throw std::runtime_error("the balloon never came");
        }
        driver->WaitSeconds(3);  // well inside the view
    }
    void TapBalloon() { driver->Tap(driver->ScreenOf(Balloon().transform().position())); }

    engine::GameObject* Page() { return scene->Find("Canvas/CommonAdWindow"); }
    CommonAdWindowView& PageView() {
        return *scene->Find("Canvas/CommonAdWindow")->GetComponent<CommonAdWindowView>();
    }

    CanvasManager* canvas = nullptr;
    std::vector<std::string> events;
};

}  // namespace ads_test
