#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// The unit shop and the free-upgrade window, built into the HUD's "Store" and
/// "BuildingFreeUp" windows. Tappable paths (all under "Canvas"):
///   Store/Panel/Close, Store/Panel/BuildBtn, Store/Panel/OtherBtn        close and the tabs
///   Store/Panel/BuildList/Content/<row>/BuyBtn                          a unit entry's button
///     (<row> = unit level - 1, only while the row is in view)
///   BuildingFreeUp/Panel/DiamondBtn, BuildingFreeUp/Panel/AdBtn, BuildingFreeUp/Panel/Close
namespace scene_parts {

/// "Prefabs/ShopItem", the unit entry of the shop.
void RegisterShopTemplates(engine::Resources& resources);
/// Fills the HUD's shop window and free-upgrade window (canvas: the HUD's "Canvas").
void BuildShop(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
