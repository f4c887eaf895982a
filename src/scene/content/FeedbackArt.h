#pragma once

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"

namespace content {

/// The badge over a block whose dog is out running laps: a blue disc with a white loop arrow
/// (96 × 96).
engine::Image DrawAwayBadge();

}  // namespace content
