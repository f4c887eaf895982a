#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"

namespace scene_parts {

/// The task button and the picture of the task on it.
struct CpeButton {
    engine::Button& button;
    engine::UiImage& picture;
};

/// "Canvas/CpeBtn", the task button under the More button, hidden until a task rotates onto it:
/// the HUD puts it among its buttons.
CpeButton BuildCpeButton(engine::Scene& scene, engine::GameObject& canvas);

/// The maker's tasks: the object "CtarvoCPE", what makes `entry` open the task panel, the task
/// panel "Canvas/CpeAdsPanel" and the claim panel "Canvas/CpeRewardPanel".
void BuildCtarvoCPE(engine::Scene& scene, engine::GameObject& canvas, const CpeButton& entry);

}  // namespace scene_parts
