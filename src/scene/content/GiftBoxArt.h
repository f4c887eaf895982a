#pragma once

#include <vector>

#include "scene/content/ContentLibrary.h"

namespace content {

/// The gift boxes as they stand on the board, seen from above and in front like the dogs:
///   Sprites/GiftBox/Reward, Sprites/GiftBox/RewardOpen   a reward box, shut and bursting open
///   Sprites/GiftBox/Drop, Sprites/GiftBox/DropOpen       an air-dropped box, shut and open
///   Sprites/GiftBox/Parachute                            the canopy an air drop comes down on
/// Their recipes (128 pixels square), nothing drawn yet.
std::vector<SpriteRecipe> GiftBoxRecipes();
/// The same, drawn.
std::vector<GeneratedSprite> DrawGiftBoxSprites();

}  // namespace content
