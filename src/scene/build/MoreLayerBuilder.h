#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scene_parts {

/// "Canvas/MoreLayer": the More window (tabs "Panel/Tab0".."Tab2", pages "Panel/Page0".."Page2",
/// the promoted games "Panel/Page2/Game0".."Game3", "Panel/Close") and the HUD's button
/// "Canvas/MoreBtn" that opens it.
engine::GameObject& BuildMoreLayer(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
