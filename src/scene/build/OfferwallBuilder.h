#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

/// The offerwall: its manager, the HUD's entry button and the reward panel. Tappable paths
/// (under "Canvas"): Quillo (opens the offers), QuilloReward/Panel/ConfirmBtn (collects).
namespace scene_parts {

void BuildOfferwall(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
