#pragma once

#include "platform/engine/Resources.h"

namespace scene_parts {

/// "Prefabs/Role" (the runner with its speed trail), "Dogs/Prefab/1" … "40" (the dog inside a
/// runner) and "Prefabs/UI/coin" (the lap's coin pop-up, which removes itself).
void RegisterRunnerTemplates(engine::Resources& resources);

}  // namespace scene_parts
