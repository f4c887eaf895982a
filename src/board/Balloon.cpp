/*
 * Handles a tap in two halves that share pressed_ and rewardType. The press draws the offer; the
 * release shows it and takes the balloon away, but only if the press was accepted and the screen
 * is still free.
 */
#include "board/Balloon.h"

#include "ads/CommonAdWindowView.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"
#include "platform/services/IRandom.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

/// Where a tapped balloon goes: far beside the view.
constexpr engine::Vector3 OutOfSight{-100, 0, 0};

// Without a canvas no window counts as open, so the tap goes through.
bool WindowHoldsTheScreen(CanvasManager* canvas) {
    return canvas && canvas->isUILayer;
}

}  // namespace

void Balloon::OnPointerDown() {
    // Cleared first, so a refused press cannot leave an older one standing for the next release.
    pressed_ = false;
    if (WindowHoldsTheScreen(canvasManager())) {
        return;
    }
    pressed_ = true;
    RandomRewardType();
}

void Balloon::OnPointerUp() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    // A window that opened between the press and the release keeps the screen.
    if (WindowHoldsTheScreen(canvasManager())) {
        return;
    }
    ShowRewardPage();
    StopMoving();
}

void Balloon::RandomRewardType() {
    const int r = platform::Services::Get<platform::IRandom>().Range(1, 100);
    rewardType = r % 2 == 0 ? 1 : 0;
}

void Balloon::ShowRewardPage() {
    if (engine::GameObject* page = rewardPage.Get()) {
        page->SetActive(true);
        if (auto* view = page->GetComponent<CommonAdWindowView>()) {
            view->SetData(rewardType);
        }
    }
    // Set even when the reward page is gone.
    DataManager::ballonShowInterval = PlaneGameManager::BallonShowIntgerval;
}

void Balloon::StopMoving() {
    if (PlaneGameManager* loop = planeGameManager()) {
        loop->StopBallon();
    }
    // Done even without a game manager, so a tapped balloon leaves the view in either case.
    transform().SetLocalPosition(OutOfSight);
}

void Balloon::PlayingMusic() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundBallonShow();
    }
}
