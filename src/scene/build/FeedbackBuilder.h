#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

class CanvasManager;

/// What helps a player read the board: a lap's pay beside the runner, the quick-buy price that
/// shows whether it can be paid, and the coin balance counting up.
namespace scene_parts {

/// "Prefabs/UI/LapPay": the "+pay" text that rises from a runner at the finish.
void RegisterFeedbackTemplates(engine::Resources& resources);

/// The quick-buy button as the feedback needs it: its face, the shade over the face and the
/// price.
struct QuickBuyFace {
    engine::GameObject& button;
    engine::GameObject& shortShade;
    engine::Label& price;
};

/// "Unaffordable" on the quick-buy button, hidden: the shade over its face while the price
/// cannot be paid. Built before anything else on the button, so it lies under the price and
/// the dog.
engine::GameObject& BuildShortShade(engine::Scene& scene, engine::GameObject& quickBuy);

/// Adds the quick-buy button's can-pay mark, which shows the shade while `hud`'s quick-buy
/// price is more than the coins, and the count-up to the coin balance.
void AddHudFeedback(CanvasManager& hud, const QuickBuyFace& quickBuy, engine::Label& coins);

}  // namespace scene_parts
