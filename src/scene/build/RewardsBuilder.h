#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// The windows that sell boosts and currencies: the speed-up window with its time warps, the
/// exchange, the diamond store, and the shop's boost entries. Tappable paths (under "Canvas"):
///   SpeedBtn                                                  opens the speed-up window
///   SpeedUpWindow/Panel/BuyBtn, .../FreeBtn, .../Close        3 diamonds, a video, close
///   SpeedUpWindow/Panel/Offers/<0..2>/BuyBtn                  a time warp (4 h, 1 day, 3 days)
///   TopBar/PathCoinPanel                                      opens the exchange
///   ExchangeView/Panel/MinBtn, MinusBtn, AddBtn, MaxBtn, ExchangeBtn, Close
///   TopBar/DiamondPanel                                       opens the diamond store
///   DiamondStore/Panel/Items/<0..5>/BuyBtn, DiamondStore/Panel/ExchangeBtn, .../Close
///   Store/Panel/OtherList/Content/<row>/BuyBtn                an upgrade (boost tab)
///   Store/Panel/BoostsBar/Content/ExchangeBtn                 the exchange over the shop
namespace scene_parts {

/// "Prefabs/UI/DiamondItem" (a diamond pack row) and "Prefabs/OtherItem" (an upgrade entry).
void RegisterRewardTemplates(engine::Resources& resources);
/// Builds the windows into the HUD's canvas (after the shop).
void BuildRewardWindows(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
