#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scene/build/SceneParts.h"

/// The rewarded-video side of the main scene:
///   "AdsManager" (AdsManagerScript) and "Vidora" (VidoraScript), the ad sources;
///   the balloon's tap (Balloon on "Ballon") and its reward page "Canvas/CommonAdWindow";
///   the gain banner's self-hiding (BannerWindowView on "Canvas/Banner");
///   the loading overlay's face ("Canvas/Loading").
/// Tappable paths of the reward page (under "Canvas/CommonAdWindow/Panel"): BuyBtn, AdBtn, Close.
namespace scene_parts {

/// canvas: the HUD's "Canvas", built already; world: the balloon among the world objects.
void BuildAds(engine::Scene& scene, engine::GameObject& canvas, const WorldObjects& world);
/// Fills the balloon's reward page, an empty window made by ui_factory::Window.
void BuildCommonAdWindow(engine::Scene& scene, engine::GameObject& window);

}  // namespace scene_parts
