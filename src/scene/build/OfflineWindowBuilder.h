#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

/// The offline earnings window "OfflineWindow" of the HUD. Tappable paths (all under "Canvas"):
///   OfflineWindow/Panel/Close, OfflineWindow/Panel/Claim   close, taking the base reward
///   OfflineWindow/Panel/AdBtn                             twice the reward for a video
///   OfflineWindow/Panel/DiamondBtn                        three times for 5 diamonds
namespace scene_parts {

/// Builds the offline window, hidden, on the HUD's "Canvas"; `diamondStore` is the store its
/// diamond button opens when the diamonds are short.
engine::GameObject& BuildOfflineWindow(engine::Scene& scene, engine::GameObject& canvas,
                                       engine::Handle<engine::GameObject> diamondStore);

}  // namespace scene_parts
