#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

/// The progress notices of the HUD: the unit-unlock window, the level-up window and the
/// congratulation window. Tappable paths (under "Canvas"):
///   BuildingUnlock/Panel/OkBtn, BuildingUnlock/Panel/Close     dismiss (a queued level-up next)
///   LvUpView/Panel/Rewards/<0..3>                              take one milestone
///   LvUpView/Panel/ClaimBtn, LvUpView/Panel/Close              take all, dismiss
///   CongratulationView/Panel/Reward/OkBtn, .../Panel/Close     close the notice
namespace scene_parts {

/// Each builds its window, hidden, on the HUD's "Canvas".
engine::GameObject& BuildUnitUnlock(engine::Scene& scene, engine::GameObject& canvas);
engine::GameObject& BuildLevelUp(engine::Scene& scene, engine::GameObject& canvas);
engine::GameObject& BuildCongratulation(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
