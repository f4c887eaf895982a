#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// What helps a player read the board: a lap's pay beside the runner, the quick-buy price that
/// shows whether it can be paid, and the coin balance counting up.
namespace scene_parts {

/// "Prefabs/UI/LapPay": the "+pay" text that rises from a runner at the finish.
void RegisterFeedbackTemplates(engine::Resources& resources);

/// Adds the quick-buy button's can-pay mark ("Canvas/ShowBuild/Unaffordable") and the coin
/// count-up to the HUD built on `canvas`.
void AddHudFeedback(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
