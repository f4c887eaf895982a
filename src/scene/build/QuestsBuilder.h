#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// The quest window and its list templates. Tappable paths (all under "Canvas"):
///   QuestsBtn/Open                                  opens the window (from dog level 8)
///   QuestsView/Panel/List/Content/Task<id>/ClaimBtn claims a finished task
///   QuestsView/Panel/Close                          closes it
namespace scene_parts {

/// "Prefabs/UI/QuestItem" (one task) and "Prefabs/UI/Title" (a section heading).
void RegisterQuestTemplates(engine::Resources& resources);
/// Builds the hidden "QuestsView" window under the HUD's "Canvas" and returns it.
engine::GameObject& BuildQuests(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
