// The HUD's shared rewarded-video request: every window's ad button comes through here.

#include "ads/AdsManagerScript.h"
#include "ads/RewardedAdRequest.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/GameObject.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

/// Shows the ready video: the music stops, the ad-in-front flag goes up (before the show, as a
/// network may answer at once) and the show is counted for attribution.
void PlayRewardedAd() {
    SoundManager::SoundAdsSwitch(0);
    PlaneGameManager::isAd = true;
    if (!AdsManagerScript::ShowRewardedAd()) {
        PlaneGameManager::isAd = false;
        return;
    }
    if (DataManager::attributionEvent) {
        DataManager::attributionEvent("show_rewardad", "1");
    }
}

}  // namespace

void CanvasManager::ShowRewardAd() {
    // One request at a time: a press during the loading pause asks for nothing more. (A press
    // while a video plays is not refused: a network that never reports its outcome must not
    // shut the ad buttons for good.)
    if (isAdLoading) {
        return;
    }
    if (AdsManagerScript::IsRewardedAdReady()) {
        PlayRewardedAd();
        return;
    }
    StartSequence(LoadingAnimation(true));
}

engine::Sequence CanvasManager::LoadingAnimation(bool ad) {
    isAdLoading = true;
    if (engine::GameObject* overlay = Loading.Get()) {
        overlay->SetActive(true);
    }
    co_await engine::Wait(RewardedAdRequest::LoadingSeconds);
    isAdLoading = false;
    if (ad && AdsManagerScript::IsRewardedAdReady()) {
        PlayRewardedAd();
    } else if (ad) {
        ShowWarning("NetWordBroken");
    }
    if (engine::GameObject* overlay = Loading.Get()) {
        overlay->SetActive(false);
    }
}
