#pragma once

#include <string>

#include "ads/AdEvent.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Handle.h"
#include "platform/services/IAdsWrapper.h"

/// The facade over the two sources of rewarded video: the mediating ads wrapper and the video
/// network of VidoraScript. It pools their readiness, shows the wrapper's video when it has one
/// and the network's otherwise, and passes every outcome of either on to the game's windows as
/// RewardedAdEvents (completed, skipped) while it is active. A single object of the main scene;
/// a second one removes itself.
///
/// Every outcome ends the show: the ad-in-front flag PlaneGameManager::isAd is cleared before
/// the windows hear of it. A video that fails to play pays nobody and warns "NetWordBroken".
class AdsManagerScript : public NorvaneHelper {
public:
    /// The rewarded placement of the video network.
    std::string placementRewardedAdId = "rewarded";

    static inline engine::Handle<AdsManagerScript> Instance;
    /// A copy of the placement, taken when the facade starts.
    static inline std::string rewardedAdId = "rewarded";
    /// How the wrapper names itself in the outcome events.
    static constexpr const char* WrapperName = "wrapper";

    void Awake() override;
    /// Takes the placement and starts the wrapper, which begins loading a video.
    void Start() override;
    /// Listens to the outcomes of both sources.
    void OnEnable() override;
    void OnDisable() override;

    /// A video is ready at the wrapper or, failing that, at the video network.
    static bool IsRewardedAdReady();
    /// Shows the wrapper's video if it has one, else the network's, else nothing. Returns
    /// whether a video is now on screen.
    static bool ShowRewardedAd();
    /// Asks the wrapper to load a video (windows with an ad button do so when they open).
    static void LoadRewardedAd();
    /// A video shown through the facade has not ended yet.
    static bool IsShowing() { return showing_; }
    /// Which source shows it ("wrapper" or "vidora"; "" when none).
    static const std::string& ShowingNetwork() { return showingNetwork_; }
    /// Forgets a show in progress (tests, a fresh scene).
    static void ResetStatics();

private:
    void OnOutcome(const AdSource& source, platform::AdOutcome outcome);
    static void Relay(const AdSource& source, platform::AdOutcome outcome);

    bool listening_ = false;
    int completedId_ = 0, skippedId_ = 0, failedId_ = 0;
    static inline bool showing_ = false;
    static inline std::string showingNetwork_;
};
