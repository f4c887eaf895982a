#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// The windows that sell boosts and currencies: the speed-up window with its time warps, the
/// exchange and the diamond store. Tappable paths (under "Canvas"):
///   SpeedBtn                                                  opens the speed-up window
///   SpeedUpWindow/Panel/BuyBtn, .../FreeBtn, .../Close        3 diamonds, a video, close
///   SpeedUpWindow/Panel/Offers/<0..2>/BuyBtn                  a time warp (4 h, 1 day, 3 days)
///   TopBar/PathCoinPanel                                      opens the exchange
///   ExchangeView/Panel/MinBtn, MinusBtn, AddBtn, MaxBtn, ExchangeBtn, Close
///   TopBar/DiamondPanel                                       opens the diamond store
///   DiamondStore/Panel/Items/<0..5>/BuyBtn, DiamondStore/Panel/ExchangeBtn, .../Close
namespace scene_parts {

/// "Prefabs/UI/DiamondItem", a diamond pack row.
void RegisterRewardTemplates(engine::Resources& resources);
/// Each builds its hidden window under the HUD's "Canvas" and returns it: the exchange, the
/// diamond store (which opens `exchange`), the speed-up window (which opens `diamondStore`
/// when the diamonds are short).
engine::GameObject& BuildExchange(engine::Scene& scene, engine::GameObject& canvas);
engine::GameObject& BuildDiamondStore(engine::Scene& scene, engine::GameObject& canvas,
                                      engine::GameObject& exchange);
engine::GameObject& BuildSpeedUp(engine::Scene& scene, engine::GameObject& canvas,
                                 engine::GameObject& diamondStore);

}  // namespace scene_parts
