#pragma once

/// Settings of the HUD's rewarded-video request (CanvasManager::ShowRewardAd).
struct RewardedAdRequest {
    /// How long the loading overlay waits for a video when none is ready at the press.
    static constexpr float LoadingSeconds = 3.0f;
};
