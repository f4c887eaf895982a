/*
 * Picks one of two sources for a rewarded video, tracks the show in progress and turns its end
 * into game events. The wrapper's outcomes arrive through the callback given to ShowRewarded and
 * pass through Relay, the video network's through the listeners added in OnEnable; both lead to
 * OnOutcome. There the show state is cleared first, then the windows are told, and last the sound
 * and the loading resume.
 */
#include "ads/AdsManagerScript.h"

#include "core/SaveAction.h"

#include "ads/RewardedAdEvents.h"
#include "ads/VidoraScript.h"
#include "game/DailyTasks.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

// Null when no ads wrapper is registered; the callers check for it, and the video network is then
// the only source.
platform::IAdsWrapper* Wrapper() {
    using platform::Services;
    return Services::Has<platform::IAdsWrapper>() ? &Services::Get<platform::IAdsWrapper>()
                                                  : nullptr;
}

}  // namespace

void AdsManagerScript::Awake() {
    if (AdsManagerScript* other = Instance.Get(); other && other != this) {
        scene().Destroy(*this);
        return;
    }
    Instance = engine::Handle<AdsManagerScript>(this);
}

void AdsManagerScript::Start() {
    rewardedAdId = placementRewardedAdId;
    if (platform::IAdsWrapper* wrapper = Wrapper()) {
        wrapper->Initialize();
        wrapper->LoadRewarded();
    }
}

void AdsManagerScript::OnEnable() {
    // A duplicate that Awake turned away must not listen, and a second enable without a disable
    // must not add the listeners twice: either way one video would be counted more than once.
    if (Instance.Get() != this || listening_) {
        return;
    }
    listening_ = true;
    // The listeners hold a handle instead of this, so one called after the facade is gone finds
    // null and does nothing.
    engine::Handle<AdsManagerScript> self(this);
    auto relay = [self](platform::AdOutcome outcome) {
        return [self, outcome](const AdSource& source) {
            if (AdsManagerScript* facade = self.Get()) {
                facade->OnOutcome(source, outcome);
            }
        };
    };
    completedId_ = VidoraScript::RewardedAdCompleted.Add(relay(platform::AdOutcome::Completed));
    skippedId_ = VidoraScript::RewardedAdSkipped.Add(relay(platform::AdOutcome::Skipped));
    failedId_ = VidoraScript::RewardedAdFailed.Add(relay(platform::AdOutcome::Failed));
}

void AdsManagerScript::OnDisable() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    VidoraScript::RewardedAdCompleted.Remove(completedId_);
    VidoraScript::RewardedAdSkipped.Remove(skippedId_);
    VidoraScript::RewardedAdFailed.Remove(failedId_);
}

bool AdsManagerScript::IsRewardedAdReady() {
    platform::IAdsWrapper* wrapper = Wrapper();
    if (wrapper && wrapper->IsRewardedReady()) {
        return true;
    }
    return VidoraScript::IsRewardedAdReady(rewardedAdId);
}

bool AdsManagerScript::ShowRewardedAd() {
    platform::IAdsWrapper* wrapper = Wrapper();
    if (wrapper && wrapper->IsRewardedReady()) {
        // Set before the call, so an outcome delivered while ShowRewarded is still running clears
        // the state and is not overwritten afterwards.
        showing_ = true;
        showingNetwork_ = WrapperName;
        // The callback captures nothing and goes through the static Relay, which looks the facade
        // up only when the outcome arrives.
        wrapper->ShowRewarded(rewardedAdId, [](platform::AdOutcome outcome) {
            Relay(AdSource{WrapperName}, outcome);
        });
        return true;
    }
    if (VidoraScript::IsRewardedAdReady(rewardedAdId)) {
        showing_ = true;
        showingNetwork_ = std::string(VidoraScript::NetworkName);
        VidoraScript::ShowRewardedAd(rewardedAdId);
        return true;
    }
    return false;
}

void AdsManagerScript::LoadRewardedAd() {
    if (platform::IAdsWrapper* wrapper = Wrapper()) {
        wrapper->LoadRewarded();
    }
}

void AdsManagerScript::Relay(const AdSource& source, platform::AdOutcome outcome) {
    AdsManagerScript* facade = Instance.Get();
    if (facade && facade->listening_) {
        facade->OnOutcome(source, outcome);
        return;
    }
    // Nobody listens (the scene is going): the show still ends.
    showing_ = false;
    showingNetwork_.clear();
    PlaneGameManager::isAd = false;
}

void AdsManagerScript::OnOutcome(const AdSource& source, platform::AdOutcome outcome) {
    // Cleared before the events are raised, so a window that asks IsShowing from its handler
    // already gets false.
    showing_ = false;
    showingNetwork_.clear();
    // Whatever the windows do with it, the video is no longer in front.
    PlaneGameManager::isAd = false;
    switch (outcome) {
        case platform::AdOutcome::Completed: {
            // Every watched video counts toward the day's video task, whoever asked for it. The
            // count and the reward the windows pay for the video are one save: a kill leaves
            // the video counted and paid, or neither.
            SaveAction watched;
            DailyTasks::UpdateDailyTask("1901", canvasManager());
            RewardedAdEvents::RaiseCompleted();
            break;
        }
        case platform::AdOutcome::Skipped:
            RewardedAdEvents::RaiseSkipped();
            break;
        // A failure raises neither event: the page's handlers are not called, and the player just
        // sees the warning.
        case platform::AdOutcome::Failed:
            platform::Services::Log().Debug("rewarded video failed to play (" + source.network +
                                            ")");
            if (CanvasManager* canvas = canvasManager()) {
                canvas->ShowWarning("NetWordBroken");
            }
            break;
    }
    // The music stopped for the video comes back with the game, and the next request finds a
    // fresh video.
    SoundManager::SoundAdsSwitch(1);
    LoadRewardedAd();
}

// Instance and the listening state stay as they are; the placement returns to its default until
// the next Start copies it again.
void AdsManagerScript::ResetStatics() {
    showing_ = false;
    showingNetwork_.clear();
    rewardedAdId = "rewarded";
    VidoraScript::ResetEvents();
}
