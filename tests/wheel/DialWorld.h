#pragma once

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Label.h"
#include "platform/headless/FakeServices.h"
#include "platform/services/IRandom.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"
#include "ui/DialView.h"

namespace wheel_test {

/// The amount of a big number as a plain double, for comparisons in tests.
inline double Amount(const BigNumber& n) {
    return n.number * std::pow(1000.0, n.units - 1);
}

/// Draws that a test decides: queued values first, then `fallback` for every further draw.
class ScriptedRandom final : public platform::IRandom {
public:
    int Range(int minInclusive, int maxExclusive) override {
        if (!queued.empty()) {
            const int next = queued.front();
            queued.pop_front();
            return next;
        }
        return fallback < minInclusive || fallback >= maxExclusive ? minInclusive : fallback;
    }
    float RangeFloat(float minInclusive, float) override { return minInclusive; }
    std::deque<int> queued;
    int fallback = 1;
};

/// The draw (1 to 99) that lands on each sector of the shipped table, whose cumulative
/// weights are 0, 25, 50, 70, 85, 90, 100.
inline constexpr int DrawFor[DialView::Sectors] = {25, 26, 70, 85, 90, 99};

/// The real main scene of a player who has reached dog level 12, on the virtual clock with
/// fake services and draws the test decides; 100 coins a second of income.
class DialWorld : public testing_support::MainSceneWorld {
public:
    DialWorld() {
        random = &platform::Services::Set<platform::IRandom>(std::make_unique<ScriptedRandom>());
        storeReview->canRequest = false;
        store->SetInt("GetMaxBuildLv", 12);
        store->SetInt("Level", 10);
    }

    /// Builds the scene and finds the HUD and the wheel (still closed).
    void Open(int frames = 2) {
        Start(frames);
        Find();
        DataManager::incomeSec = BigNumber(100, 1);
    }
    /// The game starts again on the same saves (as after being killed).
    void Restart() {
        driver.reset();
        scene.reset();
        testing_support::ResetGameState();
        PlaneGameManager::ResetStatics();
        Start(2);
        Find();
    }
    void Tap(const std::string& path, int frames = 1) {
        driver->TapButton(path);
        driver->Frames(frames);
    }
    void OpenWheel() { Tap("Canvas/Spin"); }
    /// A diamond spin onto `sector`, not waited for.
    void BuySpin(int sector) {
        random->queued.push_back(DrawFor[sector]);
        Tap("Canvas/DialView/Panel/BuyBtn");
    }
    /// An ad spin onto `sector` with the video watched to the end, not waited for.
    void AdSpin(int sector) {
        random->queued.push_back(DrawFor[sector]);
        Tap("Canvas/DialView/Panel/AdsBtn");
        ads->Finish(platform::AdOutcome::Completed);
        driver->Frames(1);
    }
    /// Steps frames until the turn is over (at most 4 seconds); then, unless told to leave it,
    /// closes the prize notice as a player would, so the wheel can be pressed again.
    void FinishTurn(bool dismiss = true) {
        for (int frame = 0; frame < 240 && !view->isRotate; ++frame) {
            driver->Frames(1);
        }
        if (dismiss) {
            Dismiss();
        }
    }
    /// Closes the prize notice with its OK button, when it is up.
    void Dismiss() {
        if (IsOpen(canvas->congratulationView.Get())) {
            Tap("Canvas/CongratulationView/Panel/Reward/OkBtn");
        }
    }
    bool IsOpen(const engine::GameObject* object) const {
        return object && object->activeInHierarchy();
    }
    bool WheelOpen() const { return IsOpen(window); }
    std::string Text(const engine::Handle<engine::Label>& label) const {
        return label ? label->text() : "";
    }
    bool Shown(const engine::Handle<engine::Label>& label) const {
        return label && label->gameObject().activeInHierarchy();
    }
    float WheelAngle() const { return view->imgPiece->transform().localEulerAngles().z; }

    ScriptedRandom* random = nullptr;
    CanvasManager* canvas = nullptr;
    engine::GameObject* window = nullptr;
    DialView* view = nullptr;

private:
    void Find() {
        canvas = scene->FindObjectOfType<CanvasManager>();
        window = canvas->gameObject().FindChild("DialView");
        view = window ? window->GetComponent<DialView>() : nullptr;
        if (!view) {
            throw std::runtime_error("the main scene has no wheel");
        }
    }
};

}  // namespace wheel_test
