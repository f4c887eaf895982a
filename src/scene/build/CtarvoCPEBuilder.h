#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scene_parts {

/// The maker's tasks: the object "CtarvoCPE", the task button "Canvas/CpeBtn" (hidden until a
/// task rotates onto it), the task panel "Canvas/CpeAdsPanel" and the claim panel
/// "Canvas/CpeRewardPanel".
void BuildCtarvoCPE(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
