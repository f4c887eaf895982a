#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// The unit shop with its boost tab, and the free-upgrade window. Tappable paths (all under
/// "Canvas"):
///   Store/Panel/Close, Store/Panel/BuildBtn, Store/Panel/OtherBtn        close and the tabs
///   Store/Panel/BuildList/Content/<row>/BuyBtn                          a unit entry's button
///     (<row> = unit level - 1, only while the row is in view)
///   Store/Panel/OtherList/Content/<row>/BuyBtn                          an upgrade (boost tab)
///   Store/Panel/BoostsBar/Content/ExchangeBtn                           the exchange over the shop
///   BuildingFreeUp/Panel/DiamondBtn, BuildingFreeUp/Panel/AdBtn, BuildingFreeUp/Panel/Close
namespace scene_parts {

/// "Prefabs/ShopItem" (the unit entry of the shop) and "Prefabs/OtherItem" (an upgrade entry).
void RegisterShopTemplates(engine::Resources& resources);
/// Builds the hidden shop window "Store" under the HUD's "Canvas" and returns it; `exchange` is
/// the window its boost tab opens.
engine::GameObject& BuildShop(engine::Scene& scene, engine::GameObject& canvas,
                              engine::GameObject& exchange);
/// Builds the hidden free-upgrade window "BuildingFreeUp" and returns it; `shop` is the shop it
/// is offered from.
engine::GameObject& BuildFreeUp(engine::Scene& scene, engine::GameObject& canvas,
                                engine::GameObject& shop);

}  // namespace scene_parts
