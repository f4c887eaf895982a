#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scene_parts {

/// "Canvas/QuitView": the quit question (a dog, a title, a line of text, "Keep playing" as
/// "Panel/CloseBtn" and "Quit" as "Panel/QuitBtn"), hidden until Escape asks it.
engine::GameObject& BuildQuitDialog(engine::Scene& scene, engine::GameObject& canvas);

/// What Escape does when no window is left to close: shows the quit question. False when the
/// scene has none, for the caller to quit at once.
bool OpenQuitDialog(engine::Scene& scene);

}  // namespace scene_parts
