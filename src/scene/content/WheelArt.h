#pragma once

#include <vector>

#include "scene/content/ContentLibrary.h"

namespace content {

/// Appends the lucky wheel's sprites: "Sprites/Dial/Wheel" (six sectors, sector i centred i × 60
/// degrees clockwise from the top, with its rim and hub), "Sprites/Dial/Hand" (the pointer, tip
/// down) and "Sprites/Dial/Icon" (the HUD button's small wheel).
void AddWheelSprites(std::vector<SpriteRecipe>& sprites);

}  // namespace content
