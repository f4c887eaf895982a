#include "ads/RewardedAdEvents.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IAdsWrapper.h"
#include "platform/services/Services.h"
#include "ui/CanvasManager.h"

namespace {

/// The rewarded placement every window of the game uses.
constexpr const char* RewardedPlacement = "rewarded";

}  // namespace

void CanvasManager::ShowRewardAd() {
    using platform::Services;
    auto* ads =
        Services::Has<platform::IAdsWrapper>() ? &Services::Get<platform::IAdsWrapper>() : nullptr;
    if (!ads || !ads->IsRewardedReady()) {
        ShowWarning("NetWordBroken");
        return;
    }
    PlaneGameManager::isAd = true;
    ads->ShowRewarded(RewardedPlacement, [](platform::AdOutcome outcome) {
        switch (outcome) {
            case platform::AdOutcome::Completed:
                RewardedAdEvents::RaiseCompleted();
                break;
            case platform::AdOutcome::Skipped:
                RewardedAdEvents::RaiseSkipped();
                break;
            case platform::AdOutcome::Failed:
                // A failed show raises nothing; the flag stays until the next outcome.
                break;
        }
    });
}
