#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

class PlaneGameManager;

namespace scene_parts {

/// The tutorial layer's content under the HUD's "GuideLayer" (the mask, the coach's six speech
/// panels, the hand at the quick-buy button), drawn above every window, and the board hand of
/// the main loop ("Canvas/GuideHand").
void BuildGuideLayer(engine::Scene& scene, engine::GameObject& canvas, PlaneGameManager& loop);

}  // namespace scene_parts
