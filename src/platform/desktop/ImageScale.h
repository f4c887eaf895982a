#pragma once

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"

namespace platform {

/// The image shrunk to width × height pixels by averaging the area each new pixel covers
/// (weighted by alpha, so transparent pixels do not darken the edges). Growing an axis, or
/// keeping it, repeats the nearest pixels. Both sizes are at least 1.
engine::Image ScaleImage(const engine::Image& image, int width, int height);

}  // namespace platform
