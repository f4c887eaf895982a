/*
 * Starts a rewarded video if one is ready and reports in two ways: the return value says whether
 * it started, `done` how it ended, so `done` is not called after false.
 */
#include "ui/ShopAdRequest.h"

#include "game/PlaneGameManager.h"
#include "platform/engine/Handle.h"
#include "platform/services/Services.h"
#include "ui/CanvasManager.h"

namespace {

/// The rewarded placement every window of the game uses.
constexpr const char* RewardedPlacement = "rewarded";

}  // namespace

bool RequestShopRewardedAd(CanvasManager* canvas, std::function<void(platform::AdOutcome)> done) {
    using platform::Services;
    auto* ads =
        Services::Has<platform::IAdsWrapper>() ? &Services::Get<platform::IAdsWrapper>() : nullptr;
    if (!ads || !ads->IsRewardedReady()) {
        if (canvas) {
            canvas->ShowWarning("NetWordBroken");
        }
        return false;
    }
    // Raised before ShowRewarded, so that a callback arriving during the call still clears it
    // last.
    PlaneGameManager::isAd = true;
    engine::Handle<CanvasManager> hud(canvas);
    ads->ShowRewarded(RewardedPlacement,
                      [hud, done = std::move(done)](platform::AdOutcome outcome) {
                          PlaneGameManager::isAd = false;
                          if (outcome == platform::AdOutcome::Failed) {
                              if (CanvasManager* c = hud.Get()) {
                                  c->ShowWarning("NetWordBroken");
                              }
                          }
                          // Runs for a failed video too, after the warning, and must hold a
                          // function: calling an empty std::function throws.
                          done(outcome);
                      });
    return true;
}
