#pragma once

namespace platform {

/// The reference canvas of the UI: portrait 720 × 1280.
inline constexpr int ReferenceWidth = 720;
inline constexpr int ReferenceHeight = 1280;

/// How the canvas sits in a window: canvas point p lands on window pixel offset + p * scale.
struct CanvasFit {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    /// The canvas size in canvas units that the window shows.
    float canvasWidth = ReferenceWidth, canvasHeight = ReferenceHeight;
};

/// The whole portrait canvas inside the window at the largest scale that fits, centred. A window
/// of another shape (a wide desktop window, a square one) shows margins beside or above and
/// below the game, which the renderer fills with the game's background; the canvas itself is
/// always the reference size, so the layout and the world view never stretch or spread.
CanvasFit FitCanvas(int windowWidth, int windowHeight);

/// A window pixel to canvas units.
inline void WindowToCanvas(const CanvasFit& fit, float wx, float wy, float& cx, float& cy) {
    cx = (wx - fit.offsetX) / fit.scale;
    cy = (wy - fit.offsetY) / fit.scale;
}

}  // namespace platform
