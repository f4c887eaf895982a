#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// The leaderboard window, opened by the rank medal on the HUD's player panel. Tappable paths
/// (all under "Canvas"):
///   TopBar/PlayerPanel/RankBtn      opens the window (the medal and the rank beside it)
///   RankView/Panel/Close            closes it
namespace scene_parts {

/// "Prefabs/UI/RankItem", one row of the leaderboard.
void RegisterRankTemplates(engine::Resources& resources);
/// Builds the hidden "RankView" under the HUD's "Canvas" and returns it.
engine::GameObject& BuildRank(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
