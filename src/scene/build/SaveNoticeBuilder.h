#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scene_parts {

/// "Canvas/SaveNotice/Panel": the strip under the top bar that says when progress cannot be saved,
/// and when it can again (SaveNoticeView).
void BuildSaveNotice(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
