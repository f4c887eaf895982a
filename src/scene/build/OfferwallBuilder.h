#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"

/// The offerwall: its manager, the HUD's entry button and the reward panel. Tappable paths
/// (under "Canvas"): Quillo (opens the offers), QuilloReward/Panel/ConfirmBtn (collects).
namespace scene_parts {

/// The offerwall's entry button and the caption under its icon.
struct OffersButton {
    engine::Button& button;
    engine::Label& freeText;
};

/// "Canvas/Quillo", hidden until the offerwall is built: the HUD puts it among its side buttons.
OffersButton BuildOffersButton(engine::Scene& scene, engine::GameObject& canvas);

/// The manager, the reward panel, and what makes `entry` open the offers.
void BuildOfferwall(engine::Scene& scene, engine::GameObject& canvas, const OffersButton& entry);

}  // namespace scene_parts
