#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

/// The lucky wheel's window and its HUD button. Tappable paths (under "Canvas"):
///   Spin                                  opens the wheel (shown from highest dog level 8)
///   DialView/Panel/BuyBtn                 a spin for 5 diamonds
///   DialView/Panel/AdsBtn                 a spin for a video (while ad spins are left)
///   DialView/Panel/Close                  closes the wheel (not while it turns)
/// The wheel itself is "DialView/Panel/Wheel"; its children "0" … "5" are the sectors.
namespace scene_parts {

/// Builds the hidden wheel window "DialView" under the HUD's "Canvas" and returns it.
engine::GameObject& BuildDial(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
