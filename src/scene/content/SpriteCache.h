#pragma once

#include <vector>

#include "scene/content/ContentLibrary.h"

namespace content {

/// The game's sprites, one picture each for the whole process, drawn the first time something
/// shows them: a scene built again (tests build many) shares them, and a run without a window
/// never draws one.
class SpriteCache {
public:
    /// The sprites of SpriteRecipes().
    static const std::vector<LazySprite>& Main();
    /// The sprites of GiftBoxRecipes().
    static const std::vector<LazySprite>& GiftBoxes();
    /// Forgets every sprite, drawn or not; scenes that hold them keep theirs.
    static void Reset();
};

}  // namespace content
