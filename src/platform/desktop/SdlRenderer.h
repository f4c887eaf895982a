#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/CanvasFit.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/SdlText.h"
#include "platform/desktop/StripLayer.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Image.h"

namespace engine {
class Camera;
class Label;
class Particles;
class Scene;
struct Sprite;
class Trail;
}  // namespace engine

namespace platform {

class ITextShaper;

/// Draws a running engine scene with an SDL renderer: the world through the main camera, back
/// to front, then the UI canvases in sorting order. Engine screen pixels (Screen::width ×
/// Screen::height, y down) are canvas units; the canvas is mapped onto the output pixels by a
/// CanvasFit, so text is rendered at the output's own resolution and stays sharp.
///
/// What it draws from the engine's state:
///  - SpriteRenderer: its sprite (or sheet item) at the projected centre, tinted by its colour,
///    turned by the object's z rotation unless it keeps upright (followRotation false).
///  - Trail: a strip through its points, as wide as Trail::width at each point's depth, coloured
///    by the gradient from the newest point to the oldest. It sits just behind the sprite of
///    its own object.
///  - Particles (while playing): a burst of soft puffs about lossyScale.x world units across,
///    tinted by the object's SpriteRenderer colour if it has one, drawn over its object.
///  - UiImage: sprite or plain colour, fill amount (horizontal, vertical, radial), preserved
///    aspect; with a Button on the same object it looks darker while pressed and dim and grey
///    while not interactable.
///  - Label: text in the typeface it names (see SdlText), with its alignment, wrap and best
///    fit; light text gets a soft shadow.
///  - Scroll views: everything below one is clipped to its rectangle.
/// Per-frame drawing allocates nothing once warm: lists and vertex buffers are kept, label
/// layouts are remembered until a label's text, size or rectangle changes, and rendered texts
/// are cached by SdlText.
class SdlRenderer {
public:
    /// The shaper (may be null) shapes Arabic label texts that reached the renderer unshaped.
    SdlRenderer(SDL_Renderer* renderer, const ITextShaper* shaper);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Whether the fonts opened (drawing works without them, but without text).
    bool Ok() const { return text_.Ok(); }

    /// The fit of the canvas onto an output of that many pixels, and engine::Screen set to the
    /// canvas size, so that the UI reaches the window's edges and the camera sees as much.
    static CanvasFit FitScreen(int outputWidth, int outputHeight);

    /// Draws one frame of the scene into the renderer's current target, clearing it first.
    /// The fit comes from the target's output size (FitScreen should have been called for it).
    void Draw(const engine::Scene& scene);

    /// The colour behind everything in a scene without a camera (with one, its background
    /// colour and picture fill the window, margins included).
    void SetBackground(Rgba8 colour) { background_ = colour; }

    struct Stats {
        int sprites = 0;
        int trails = 0;
        int particles = 0;
        int uiItems = 0;
    };
    /// What the last Draw drew.
    const Stats& LastStats() const { return stats_; }
    const CanvasFit& Fit() const { return fit_; }
    /// The pixel size a label was last drawn at (its best fit), scaled back to canvas units.
    float DrawnTextSize(const engine::Label& label) const;
    SdlCanvas& canvas() { return canvas_; }
    SdlText& text() { return text_; }

private:
    struct WorldLayer {
        int order = 0;
        float depth = 0;
        int kind = 0;  // 0 sprite, 1 trail, 2 particles
        int index = 0;
    };
    struct LabelLayout {
        std::string text;
        int fontSize = 0;
        float width = 0, height = 0, scale = 0;
        bool wrap = false, bestFit = false;
        int pixelSize = 0;
        std::int64_t lastFrame = 0;
    };

    /// Clears to the camera's background and repeats its background picture over the whole
    /// output; the margins beyond the canvas are shaded a little.
    void DrawBackdrop(const engine::Scene& scene, int outputWidth, int outputHeight);
    void DrawWorld(const engine::Scene& scene);
    void DrawSprite(const engine::WorldDrawItem& item);
    void DrawTrail(const engine::Camera& camera, const engine::Trail& trail);
    void DrawParticles(const engine::Camera& camera, const engine::Particles& particles);
    void DrawUi(const engine::Scene& scene);
    void DrawUiImage(const engine::UiDrawItem& item);
    void DrawLabel(const engine::UiDrawItem& item);
    int LabelPixelSize(const engine::Label& label, float width, float height, bool bold);
    /// A sprite's picture (or sheet item) over a rectangle in canvas units, turned clockwise.
    void DrawSpriteRect(const engine::Sprite& sprite, const SDL_Rect& source, const SDL_FRect& rect,
                        float clockwiseDegrees, Rgba8 tint);
    SDL_FRect ToPixels(float x, float y, float w, float h) const {
        return {fit_.offsetX + x * fit_.scale, fit_.offsetY + y * fit_.scale, w * fit_.scale,
                h * fit_.scale};
    }

    SDL_Renderer* renderer_;
    SdlCanvas canvas_;
    SdlText text_;
    StripLayer strips_;
    CanvasFit fit_;
    int outputWidth_ = 0, outputHeight_ = 0;
    Rgba8 background_{38, 52, 70, 255};
    engine::Image puff_;
    engine::DrawLists lists_;
    std::vector<engine::WorldDrawItem> world_;
    std::vector<engine::UiDrawItem> ui_;
    std::vector<engine::Trail*> trails_;
    std::vector<engine::Particles*> particles_;
    std::vector<WorldLayer> layers_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::unordered_map<const engine::Label*, LabelLayout> layouts_;
    std::int64_t frame_ = 0;
    Stats stats_;
    /// Whether the backdrop's picture (the one last checked) has no see-through pixel.
    const engine::LazyImage* backdropChecked_ = nullptr;
    bool backdropOpaque_ = false;
};

}  // namespace platform
