#pragma once

#include <functional>
#include <string_view>

namespace platform {

/// How a rewarded video ended.
enum class AdOutcome { Completed, Skipped, Failed };

/// The mediating ads wrapper: rewarded video from several networks.
class IAdsWrapper {
public:
    static constexpr std::string_view ServiceName = "ads wrapper";
    virtual ~IAdsWrapper() = default;
    virtual void Initialize() = 0;
    /// Asks for a rewarded video to be loaded (readiness shows in IsRewardedReady).
    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    /// Shows the loaded video; done is called once on the main thread with how it ended.
    virtual void ShowRewarded(std::string_view placement, std::function<void(AdOutcome)> done) = 0;
};

/// The one video network the game also uses directly; same shape as the wrapper.
class IVideoNetwork {
public:
    static constexpr std::string_view ServiceName = "video network";
    virtual ~IVideoNetwork() = default;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    virtual void Show(std::string_view placement, std::function<void(AdOutcome)> done) = 0;
};

}  // namespace platform
