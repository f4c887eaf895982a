#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

class PlaneGameManager;

namespace scene_parts {

/// Builds the hidden tutorial layer "GuideLayer" under the HUD's "Canvas" (the mask, the coach's
/// six speech panels, the hand at the quick-buy button), drawn above every window, and returns
/// it.
engine::GameObject& BuildGuideLayer(engine::Scene& scene, engine::GameObject& canvas);
/// The board hand of the main loop ("Canvas/GuideHand").
void BuildBoardHand(engine::Scene& scene, engine::GameObject& canvas, PlaneGameManager& loop);

}  // namespace scene_parts
