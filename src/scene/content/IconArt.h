#pragma once

#include <vector>

#include "scene/content/ContentLibrary.h"

namespace content {

/// Appends the recipe of every sprite that is not a dog (board, boxes, balloon, icons, buttons,
/// effects) under its path; nothing is drawn yet.
void AddIconSprites(std::vector<SpriteRecipe>& sprites);

}  // namespace content
