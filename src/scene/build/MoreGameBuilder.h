#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scene_parts {

/// The promotion check: the object "MoreGame" (asks the server at start) and its hidden dialog
/// "Canvas/MoreGameDialog" (title, the update or lock text, "Panel/OkBtn", "Panel/CloseBtn").
engine::GameObject& BuildMoreGame(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
