#pragma once

#include "game/NorvaneHelper.h"
#include "services/CtarvoCPE.h"

/// "Canvas/CpeRewardPanel": a completed task's reward; "Panel/ClaimBtn" pays it. Its close
/// button claims as well (the reward is the player's; nothing is lost by closing).
class CpeRewardPanelView : public NorvaneHelper {
public:
    engine::Handle<CtarvoCPE> cpe;
    void OnEnable() override;
    void OnDisable() override;
    void OnClaim();
};
