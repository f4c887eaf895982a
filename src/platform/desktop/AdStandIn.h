#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/IAdsWrapper.h"
#include "platform/services/IVideoNetwork.h"

namespace platform {

/// How the stand-in video networks behave. Times are seconds of game time.
struct AdStandInSettings {
    /// Length of a video.
    float videoSeconds = 5;
    /// Time a load takes before it has a video (or has none).
    float loadDelaySeconds = 1.5f;
    /// Chance that a load finds a video, 0 to 1 (0: "no ad available" for good).
    float fillRate = 1;
    /// Chance that a shown video fails to play, 0 to 1.
    float failRate = 0;

    /// Reads the object "adStandIn" of the build settings text. A missing object or value keeps
    /// its default; a value of the wrong kind or out of range keeps its default too and is named
    /// in `problems` (when given), one line each.
    static AdStandInSettings FromJson(std::string_view settingsText,
                                      std::string* problems = nullptr);
};

/// The one full-screen video both stand-in networks play in: a count-down of videoSeconds,
/// then it waits to be closed. Closing before the end skips (no reward), closing after it
/// collects. Nothing here knows how the video is drawn (see AdStandInOverlay).
class AdStage {
public:
    explicit AdStage(float videoSeconds) : videoSeconds_(videoSeconds) {}

    bool showing() const { return bool(done_); }
    /// The count-down is over: closing now collects the reward.
    bool finished() const { return showing() && elapsed_ >= videoSeconds_; }
    float secondsLeft() const;
    /// 0 at the start of the video, 1 at its end.
    float progress() const;
    const std::string& network() const { return network_; }
    const std::string& placement() const { return placement_; }

    /// Puts a video on screen; `done` hears once how it ended. With a video already showing,
    /// the new one fails at once.
    void Play(std::string network, std::string placement, std::function<void(AdOutcome)> done);
    /// Runs the count-down; a video with a decided outcome (Decide) ends by itself at its end.
    void Tick(float seconds);
    /// The close button: skipped before the end, completed after it.
    void Close();
    /// Ends the video showing now with that outcome (false when none shows).
    bool End(AdOutcome outcome);
    /// Videos end by themselves at the end of their count-down with this outcome, instead of
    /// waiting for the close button (the headless game has nobody to press it).
    void SetAutoOutcome(std::optional<AdOutcome> outcome) { autoOutcome_ = outcome; }
    /// The next video (only) ends by itself at its end with this outcome.
    void Decide(AdOutcome outcome) { nextOutcome_ = outcome; }

private:
    float videoSeconds_;
    float elapsed_ = 0;
    std::string network_, placement_;
    std::function<void(AdOutcome)> done_;
    std::optional<AdOutcome> autoOutcome_;
    std::optional<AdOutcome> nextOutcome_;
};

/// A stand-in for one ad network (the mediating wrapper or the direct video network): loads
/// take loadDelaySeconds and find a video with the chance fillRate; a failed load is tried
/// again after RetrySeconds; a shown video plays on the shared stage and fails with the chance
/// failRate; after every video the next one is loaded. Everything happens in Tick, on the main
/// thread, so outcomes never arrive inside the call that asked for them.
class StandInAdNetwork final : public IAdsWrapper, public IVideoNetwork {
public:
    /// Seconds after a load without a video before the next try.
    static constexpr float RetrySeconds = 10;

    /// draw01 gives a uniform number from 0 (inclusive) to 1 (exclusive).
    StandInAdNetwork(std::string name, std::shared_ptr<AdStage> stage, AdStandInSettings settings,
                     std::function<float()> draw01);

    // IAdsWrapper
    void Initialize() override;
    void LoadRewarded() override;
    bool IsRewardedReady() const override { return ready_; }
    void ShowRewarded(std::string_view placement, std::function<void(AdOutcome)> done) override;
    // IVideoNetwork
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement) const override { return ready_; }
    void Show(std::string_view placement, std::function<void(AdOutcome)> done) override;

    /// Advances loads, retries and failures by that many seconds of game time.
    void Tick(float seconds);
    /// No video can be had from now on (true) or again (false; a load starts at once).
    void SetUnavailable(bool unavailable);
    bool loading() const { return loading_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    void FinishLoad();

    std::string name_;
    std::shared_ptr<AdStage> stage_;
    AdStandInSettings settings_;
    std::function<float()> draw01_;
    bool ready_ = false;
    bool loading_ = false;
    bool unavailable_ = false;
    float loadLeft_ = 0;
    float retryLeft_ = -1;
    std::function<void(AdOutcome)> failing_;
    std::string gameId_;
    bool testMode_ = false;
};

}  // namespace platform
