#pragma once

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"

namespace content {

/// The side of the lawn tile in pixels (one pixel per canvas unit of the reference screen).
inline constexpr int LawnTileSize = 384;

/// A square of park lawn that repeats seamlessly in both directions: mown stripes, tufts of
/// grass, clover, daisies, buttercups and pink clover heads. The game's world stands on it and
/// it fills the window's margins.
engine::Image DrawParkLawn();

}  // namespace content
