#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads/AdEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/services/IAdsWrapper.h"

/// The one video network the game integrates directly, beside the mediating ads wrapper. It
/// starts the network with the game id of the build and raises its own outcome events, which
/// the ads facade passes on. A single object of the main scene; a second one removes itself.
class VidoraScript : public engine::Component {
public:
    /// The network's game ids for the two phone platforms (seven decimal digits each).
    std::string androidId;
    std::string iosId;
    /// The id in use, set to androidId at start.
    std::string gameId;
    /// The network serves test videos only.
    bool testMode = true;

    static inline engine::Handle<VidoraScript> Instance;
    /// A video of this network was watched to the end / closed early.
    static inline AdEvent RewardedAdCompleted;
    static inline AdEvent RewardedAdSkipped;
    /// A video of this network could not be played. The network tells nobody else; the facade
    /// uses it to end the show it started.
    static inline AdEvent RewardedAdFailed;
    /// How this network names itself in the outcome events.
    static constexpr std::string_view NetworkName = "vidora";

    void Awake() override;
    /// Starts the network with gameId and testMode.
    void Start() override;
    void OnDestroy() override;

    /// Whether the network has a video for the placement (false without the network).
    static bool IsRewardedAdReady(std::string_view placement);
    /// Shows the placement's video when one is ready; the outcome arrives as an event.
    static void ShowRewardedAd(std::string_view placement);
    /// Drops the listeners of the events (tests, a fresh scene).
    static void ResetEvents();

private:
    static void OnFinish(platform::AdOutcome outcome);
};
