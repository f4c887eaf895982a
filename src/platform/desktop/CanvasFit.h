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

/// The UI fit: the scale weighs width and height equally (the geometric mean of the two
/// ratios), and the canvas grows or shrinks to fill the whole window at that scale, so anchored
/// UI reaches the window's edges. Never letterboxed.
CanvasFit FitCanvas(int windowWidth, int windowHeight);

/// The whole reference canvas inside the window at the largest scale that fits, centred, with
/// bars on the sides or at the top and bottom (screenshots and the world view).
CanvasFit Letterbox(int windowWidth, int windowHeight);

/// A window pixel to canvas units.
inline void WindowToCanvas(const CanvasFit& fit, float wx, float wy, float& cx, float& cy) {
    cx = (wx - fit.offsetX) / fit.scale;
    cy = (wy - fit.offsetY) / fit.scale;
}

}  // namespace platform
