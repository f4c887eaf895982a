#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scene/build/SceneParts.h"

/// The rewarded-video side of the main scene:
///   "AdsManager" (AdsManagerScript) and "Vidora" (VidoraScript), the ad sources;
///   the balloon's tap (Balloon on "Ballon") and its reward page "Canvas/CommonAdWindow".
/// Tappable paths of the reward page (under "Canvas/CommonAdWindow/Panel"): BuyBtn, AdBtn, Close.
namespace scene_parts {

/// The ad sources and the balloon's tap, which opens `balloonPage`; world: the balloon among the
/// world objects.
void BuildAds(engine::Scene& scene, const WorldObjects& world, engine::GameObject& balloonPage);
/// Builds the balloon's hidden reward page "CommonAdWindow" under the HUD's "Canvas" and
/// returns it.
engine::GameObject& BuildBalloonPage(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
