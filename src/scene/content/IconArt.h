#pragma once

#include <vector>

#include "scene/content/ContentLibrary.h"

namespace content {

/// Draws every sprite that is not a dog (board, boxes, balloon, icons, buttons, effects) and
/// appends it under its path.
void AddIconSprites(std::vector<GeneratedSprite>& sprites);

}  // namespace content
