#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/CanvasFit.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/SdlFadedTexts.h"
#include "platform/desktop/SdlFrameDamage.h"
#include "platform/desktop/SdlText.h"
#include "platform/desktop/StillLayer.h"
#include "platform/desktop/StripLayer.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Image.h"

namespace engine {
class Camera;
class Label;
class Particles;
class Scene;
class Shadow;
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
///    aspect, and a Shadow's copy of its picture under it; with a Button on the same object it
///    looks darker while pressed and dim and grey while not interactable.
///  - Label: text in the typeface it names (see SdlText), with its alignment, wrap and best
///    fit; light text gets a soft shadow.
///  - Scroll views: everything below one is clipped to its rectangle.
/// What stands still from the back of the picture (the backdrop, the park, the track, the board)
/// is kept in a StillLayer; only what changed since is drawn over it. The last frame's picture
/// is kept as well, and a frame draws anew only where it differs from it (SdlFrameDamage): the
/// layer is copied there and the rest drawn over it, cut to those parts, so a frame costs what
/// moves in it and the HUD over the track is not drawn again where nothing passed.
/// Per-frame drawing allocates nothing once warm: lists and vertex buffers are kept, label
/// layouts are remembered until a label's text, size or rectangle changes, and rendered texts
/// are cached by SdlText.
class SdlRenderer {
public:
    /// The shaper (may be null) shapes Arabic label texts that reached the renderer unshaped.
    SdlRenderer(SDL_Renderer* renderer, const ITextShaper* shaper);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer();

    /// Whether the fonts opened (drawing works without them, but without text).
    bool Ok() const { return text_.Ok(); }

    /// The fit of the canvas onto an output of that many pixels, and engine::Screen set to the
    /// canvas size, so that the UI reaches the window's edges and the camera sees as much.
    static CanvasFit FitScreen(int outputWidth, int outputHeight);

    /// Draws one frame of the scene into the renderer's current target, clearing it first.
    /// The fit comes from the target's output size (FitScreen should have been called for it).
    void Draw(const engine::Scene& scene);

    /// Whether frames take what stands still from the still layer (on by default); off, every
    /// frame is drawn whole. The picture is the same either way.
    void SetStillLayer(bool on) {
        useStillLayer_ = on;
        if (!on) {
            still_.Forget();
        }
    }

    /// Whether frames taken from the still layer are drawn only where they changed, over the
    /// last frame's picture (on by default). The picture is the same either way.
    void SetRedrawChanges(bool on) {
        redrawChanges_ = on;
        pictureValid_ = false;
    }

    /// The colour behind everything in a scene without a camera (with one, its background
    /// colour and picture fill the window, margins included).
    void SetBackground(Rgba8 colour) { background_ = colour; }

    struct Stats {
        int sprites = 0;
        int trails = 0;
        int particles = 0;
        int uiItems = 0;
        /// Of the frame's things (the backdrop, then world and UI items), how many came from
        /// the still layer instead of being drawn.
        int fromStillLayer = 0;
        /// Pixels drawn anew over the last frame's picture (every pixel when it was drawn whole).
        std::int64_t redrawnPixels = 0;
        /// The rectangles they were drawn in (1 when drawn whole).
        int redrawnParts = 0;
    };
    /// What the last Draw drew.
    const Stats& LastStats() const { return stats_; }
    /// How many times the still layer has been composed since the renderer was made.
    std::int64_t StillLayerDraws() const { return stillLayerDraws_; }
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

    /// Collects the world's sprites, trails and effects into layers_, back to front.
    void CollectWorld(const engine::Scene& scene);
    /// The keys of the frame's things (keys_) for the still layer, and the frame's counts.
    void KeyFrame(const engine::Scene& scene);
    /// Draws the frame's things (0 is the backdrop, then the world's layers, then the UI
    /// items) in their order: all of them, or those whose flag in `members` is `wanted`.
    void DrawItems(const engine::Scene& scene, const std::vector<std::uint8_t>* members,
                   std::uint8_t wanted);
    /// Draws the frame into the kept picture where it changed, then copies the picture over the
    /// target; false (nothing drawn) when there can be no kept picture.
    bool DrawChanges(const engine::Scene& scene, int width, int height, Uint32 format);
    /// Where a trail (a box for each piece), a burst and a label put their pixels (output
    /// pixels).
    void AddTrailBoxes(std::size_t index);
    /// The strip of trail `index` (of trails_) as this frame draws it, into trailVertices_.
    void BuildTrailStrip(const engine::Camera& camera, const engine::Trail& trail,
                         std::size_t index);
    DrawBox ParticlesBox(const engine::Camera& camera, const engine::Particles& particles) const;
    DrawBox LabelBox(const engine::UiDrawItem& item);
    /// The drop shadow of a UI item's picture, if it has one that shows.
    static const engine::Shadow* ShadowOf(const engine::UiDrawItem& item);
    /// Where a picture drawn over a rectangle (canvas units) turned by degrees may put pixels:
    /// the box of its rectangle, less the see-through margins of an unturned picture.
    DrawBox PictureBox(const engine::Sprite& sprite, const SDL_Rect& source, const SDL_FRect& rect,
                       float degrees);
    /// Clears to the camera's background and repeats its background picture over the whole
    /// output; the margins beyond the canvas are shaded a little.
    void DrawBackdrop(const engine::Scene& scene, int outputWidth, int outputHeight);
    void DrawWorldLayer(const engine::Camera& camera, const WorldLayer& layer);
    void DrawSprite(const engine::WorldDrawItem& item);
    /// Draws trail `index`, only within `parts` (output pixels, apart from each other) if given.
    void DrawTrail(std::size_t index, const std::vector<SDL_Rect>* parts = nullptr);
    void DrawParticles(const engine::Camera& camera, const engine::Particles& particles);
    void DrawUiItem(const engine::UiDrawItem& item);
    void DrawUiImage(const engine::UiDrawItem& item);
    void DrawLabel(const engine::UiDrawItem& item);
    /// Where and how a label's text is drawn (false: it draws nothing).
    struct LabelPlace {
        const RenderedText* rendered = nullptr;
        TextStyle style;
        SDL_FRect dst{};  // output pixels
        bool baked = false;
        Rgba8 tint;
        float shadowOffset = 0;  // output pixels; 0 for no shadow
    };
    bool PlaceLabel(const engine::UiDrawItem& item, LabelPlace& place);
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
    SdlFadedTexts fades_;
    StillLayer still_;
    bool useStillLayer_ = true;
    FrameItems items_;
    /// The last frame's things, and its picture, whole and in the target's format.
    FrameItems previous_;
    SdlFrameDamage damage_;
    /// The parts a thing touches, while the frame is drawn in parts.
    std::vector<SDL_Rect> touched_;
    SDL_Texture* picture_ = nullptr;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    Uint32 pictureFormat_ = 0;
    bool pictureValid_ = false;
    bool redrawChanges_ = true;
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
    /// Where each trail's strip lies in trailVertices_: two vertices a point, in output pixels.
    struct TrailStrip {
        int firstVertex = 0;
        int vertexCount = 0;
    };
    std::vector<TrailStrip> trailStrips_;
    std::vector<SDL_Vertex> trailVertices_;
    std::vector<int> indices_;
    std::unordered_map<const engine::Label*, LabelLayout> layouts_;
    std::int64_t frame_ = 0;
    std::int64_t stillLayerDraws_ = 0;
    Stats stats_;
    /// Whether the backdrop's picture (the one last checked) has no see-through pixel.
    const engine::LazyImage* backdropChecked_ = nullptr;
    bool backdropOpaque_ = false;
};

}  // namespace platform
