#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

/// The offline earnings window, built into the HUD's "OfflineWindow". Tappable paths (all
/// under "Canvas"):
///   OfflineWindow/Panel/Close, OfflineWindow/Panel/Claim   close, taking the base reward
///   OfflineWindow/Panel/AdBtn                             twice the reward for a video
///   OfflineWindow/Panel/DiamondBtn                        three times for 5 diamonds
namespace scene_parts {

/// Fills the HUD's offline window (canvas: the HUD's "Canvas").
void BuildOfflineWindow(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
