#pragma once

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"

namespace content {

/// Dogs come in 40 levels, grouped in eight tiers of five. Each level is a breed of its own,
/// told by its silhouette (ears, muzzle, build, tail) and its coat; the last levels are fancy
/// dogs of gold, stars and rainbows. From tier to tier they grow and gain finery: a collar with a
/// tag, a bandana, a gold collar with a gem and sparkles, a glow, a tiara and at last a gold
/// crown with rays. Each sprite carries its level number on a round badge in the lower left,
/// so the renderer does not need to draw one.
inline constexpr int DogLevels = 40;
inline constexpr int DogTierSize = 5;
/// The edge of a dog sprite, in pixels (square).
inline constexpr int DogSpriteSize = 256;

/// The tier of a level, 0 (levels 1–5) to 7 (levels 36–40).
inline int DogTier(int level) {
    return (level - 1) / DogTierSize;
}

/// Draws the dog of a level (1 to 40) into a new square image of the given size.
engine::Image DrawDog(int level, int size = DogSpriteSize);

}  // namespace content
