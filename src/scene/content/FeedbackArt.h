#pragma once

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"

namespace content {

/// The edge of the away badge, in pixels (square).
inline constexpr int AwayBadgeSize = 96;

/// The badge over a block whose dog is out running laps: a blue disc with a white loop arrow
/// (AwayBadgeSize square).
engine::Image DrawAwayBadge();

}  // namespace content
