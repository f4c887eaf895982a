#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/desktop/CanvasFit.h"
#include "platform/engine/Image.h"

namespace platform {

/// A rectangle in canvas units (top-left corner and size).
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
};

/// A colour with channels 0–255, also used as a tint (white leaves an image as it is).
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// How an image is cut by its fill amount: from the left, or as a clockwise sweep from the top.
enum class FillMethod { Horizontal, Radial360 };

/// The drawing layer over an SDL renderer, in canvas units mapped to pixels by a fit. Textures
/// for engine Images are made once and kept: keyed by the Image's address and a version that
/// the caller bumps when it changes the pixels. Per-frame drawing allocates nothing.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void SetFit(const CanvasFit& fit) { fit_ = fit; }
    const CanvasFit& Fit() const { return fit_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    void Clear(Rgba8 colour);
    /// The texture of an image (made on first use or when version changes).
    SDL_Texture* TextureOf(const engine::Image& image, std::uint64_t version = 0);
    /// Drops a cached texture (when its Image is destroyed).
    void Forget(const engine::Image& image);
    size_t CachedTextures() const { return textures_.size(); }

    /// An image stretched over a rectangle, turned by rotationDegrees (clockwise) around the
    /// rectangle's centre, tinted and faded by tint.
    void DrawImage(const engine::Image& image, const CanvasRect& rect, float rotationDegrees = 0,
                   Rgba8 tint = {}, std::uint64_t version = 0);
    void DrawTexture(SDL_Texture* texture, const CanvasRect& rect, Rgba8 tint = {});
    /// The part of an image its fill amount (0 to 1) shows.
    void DrawImageFilled(const engine::Image& image, const CanvasRect& rect, FillMethod method,
                         float amount, Rgba8 tint = {}, std::uint64_t version = 0);

    void FillRect(const CanvasRect& rect, Rgba8 colour);
    void FillRoundRect(const CanvasRect& rect, float radius, Rgba8 colour);
    void FillCircle(float cx, float cy, float radius, Rgba8 colour);
    /// A convex polygon in canvas units.
    void FillPolygon(const SDL_FPoint* points, int count, Rgba8 colour);

    /// Limits drawing to a rectangle, intersected with the clip in force; undo with PopClip.
    void PushClip(const CanvasRect& rect);
    void PopClip();

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    SDL_FPoint ToPixels(float x, float y) const {
        return {fit_.offsetX + x * fit_.scale, fit_.offsetY + y * fit_.scale};
    }
    void AddVertex(float x, float y, Rgba8 c, float u = 0, float v = 0);
    void Flush(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    CanvasFit fit_;
    std::unordered_map<const engine::Image*, CachedTexture> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace platform
