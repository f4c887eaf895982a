/*
 * Starts a directly integrated video network, shows its videos and turns each outcome into one of
 * three static events. Showing and readiness checks are static and look the network up on every
 * call, so they work without the component; only Start, which initializes the network, needs it.
 */
#include "ads/VidoraScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/IVideoNetwork.h"
#include "platform/services/Services.h"

namespace {

platform::IVideoNetwork* Network() {
    using platform::Services;
    // Has is asked first so that a build without this service gets a null pointer, which each
    // caller tests.
    return Services::Has<platform::IVideoNetwork>() ? &Services::Get<platform::IVideoNetwork>()
                                                    : nullptr;
}

}  // namespace

void VidoraScript::Awake() {
    if (VidoraScript* other = Instance.Get(); other && other != this) {
        scene().Destroy(*this);
        return;
    }
    Instance = engine::Handle<VidoraScript>(this);
}

void VidoraScript::Start() {
    gameId = androidId;
    if (platform::IVideoNetwork* network = Network()) {
        network->Initialize(gameId, testMode);
    }
}

void VidoraScript::OnDestroy() {
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

bool VidoraScript::IsRewardedAdReady(std::string_view placement) {
    platform::IVideoNetwork* network = Network();
    return network && network->IsReady(placement);
}

// Without a network or a ready video this returns silently and raises no event, so a caller
// waiting for an outcome should ask IsRewardedAdReady first.
void VidoraScript::ShowRewardedAd(std::string_view placement) {
    platform::IVideoNetwork* network = Network();
    if (!network || !network->IsReady(placement)) {
        return;
    }
    // One finish callback serves every show.
    static const std::function<void(platform::AdOutcome)> finish = &VidoraScript::OnFinish;
    network->Show(placement, finish);
}

// Being static, it can serve as a callback that holds no pointer to a component that may be
// destroyed before the video ends.
void VidoraScript::OnFinish(platform::AdOutcome outcome) {
    const AdSource source{std::string(NetworkName)};
    switch (outcome) {
        case platform::AdOutcome::Completed:
            RewardedAdCompleted.Raise(source);
            break;
        case platform::AdOutcome::Skipped:
            RewardedAdSkipped.Raise(source);
            break;
        case platform::AdOutcome::Failed:
            RewardedAdFailed.Raise(source);
            break;
    }
}

void VidoraScript::ResetEvents() {
    RewardedAdCompleted.Clear();
    RewardedAdSkipped.Clear();
    RewardedAdFailed.Clear();
}
