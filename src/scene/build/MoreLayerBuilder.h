#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scene_parts {

/// "Canvas/MoreBtn", the More button on the left beside the board: the HUD puts it among its
/// buttons, under every window.
engine::Button& BuildMoreButton(engine::Scene& scene, engine::GameObject& canvas);

/// "Canvas/MoreLayer": the More window (tabs "Panel/Tab0".."Tab2", pages "Panel/Page0".."Page2",
/// the promoted games "Panel/Page2/Game0".."Game3", "Panel/Close"), which `open` opens.
engine::GameObject& BuildMoreLayer(engine::Scene& scene, engine::GameObject& canvas,
                                   engine::Button& open);

}  // namespace scene_parts
