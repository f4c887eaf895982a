/*
 * Turns purchase outcomes into diamonds and clears the waiting state. OnEnable subscribes two
 * handlers that lead to OnPurchaseCompleted and OnPurchaseFailed, and OnDisable resets that
 * subscription. Both outcomes clear isAd and hide the loading layer; diamonds are paid only for a
 * completed product found in Packs.
 */
#include <string>

#include "core/BigNumber.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "services/TrakkoMgr.h"
#include "ui/CanvasManager.h"

namespace {

/// The diamond packs the purchase service sells: product name, diamonds, attribution event.
struct Pack {
    // Compared exactly with the name the service reports; a name that differs in one character
    // pays nothing.
    std::string_view product;
    int diamonds;
    std::string_view event;
};
constexpr Pack Packs[] = {
    {"30 Diamonds Pack", 30, "but_0.99"},      {"180 Diamonds Pack", 180, "but_4.99"},
    {"420 Diamonds Pack", 420, "but_9.99"},    {"960 Diamonds Pack", 960, "but_19.99"},
    {"2550 Diamonds Pack", 2550, "but_49.99"}, {"5700 Diamonds Pack", 5700, "but_99.99"},
};

void HideLoading(CanvasManager* canvas) {
    if (engine::GameObject* loading = canvas ? canvas->Loading.Get() : nullptr) {
        if (loading->activeSelf()) {
            loading->SetActive(false);
        }
    }
}

}  // namespace

void PlaneGameManager::OnEnable() {
    // The handlers capture a handle instead of a bare this, so an outcome that finds the manager
    // gone is dropped.
    engine::Handle<PlaneGameManager> self(this);
    purchases_ = PurchaseEvents::Subscribe(
        [self](std::string_view product) {
            if (PlaneGameManager* manager = self.Get()) {
                manager->OnPurchaseCompleted(product);
            }
        },
        [self](std::string_view product) {
            if (PlaneGameManager* manager = self.Get()) {
                manager->OnPurchaseFailed(product);
            }
        });
}

void PlaneGameManager::OnDisable() {
    purchases_.Reset();
}

void PlaneGameManager::OnPurchaseCompleted(std::string_view product) {
    // Cleared before the lookup, so an unknown product also ends the state in which pauses are not
    // time away.
    isAd = false;
    CanvasManager* canvas = canvasManager();
    for (const Pack& pack : Packs) {
        if (pack.product != product) {
            continue;
        }
        SaveAction action;
        if (SoundManager* sound = soundManager()) {
            sound->SoundRewardClaim();
        }
        if (canvas) {
            // Unit 1 is the plain unit, without a factor of 1000: the 180 pack adds 180.
            canvas->UpdateDiamond("+", BigNumber(pack.diamonds, 1));
            canvas->ShowDiamondAnimation();
        }
        TrakkoMgr::TrackEvent(pack.event, "1");
        platform::Services::Log().Debug("purchase completed: " + std::string(product));
        break;
    }
    // Outside the loop, so the layer also goes when no pack matched.
    HideLoading(canvas);
}

void PlaneGameManager::OnPurchaseFailed(std::string_view product) {
    isAd = false;
    platform::Services::Log().Debug("purchase not completed: " + std::string(product));
    HideLoading(canvasManager());
}
