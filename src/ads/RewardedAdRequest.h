#pragma once

#include <functional>

/// Settings and hooks of the HUD's rewarded-video request (CanvasManager::ShowRewardAd).
struct RewardedAdRequest {
    /// How long the loading overlay waits for a video when none is ready at the press.
    static constexpr float LoadingSeconds = 3.0f;
    /// Stops the background music as a video starts; installed by the sound manager (empty:
    /// there is no music to stop).
    static inline std::function<void()> stopBackgroundMusic;
};
