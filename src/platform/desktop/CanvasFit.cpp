/*
 * Scales by the smaller of the two axis ratios and centres the result: a 1920 × 1080 window gives
 * scale 0.84375 and offsets 656 and 0.
 */
#include "platform/desktop/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasFit FitCanvas(int windowWidth, int windowHeight) {
    CanvasFit fit;
    // At least 1 pixel each way keeps the scale above zero, since WindowToCanvas divides by it.
    const float w = float(std::max(1, windowWidth)), h = float(std::max(1, windowHeight));
    fit.scale = std::min(w / ReferenceWidth, h / ReferenceHeight);
    fit.offsetX = std::floor((w - ReferenceWidth * fit.scale) / 2);
    fit.offsetY = std::floor((h - ReferenceHeight * fit.scale) / 2);
    return fit;
}

}  // namespace platform
