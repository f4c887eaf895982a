#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/desktop/CanvasFit.h"
#include "platform/engine/Image.h"
#include "platform/engine/LazyImage.h"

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
    /// The texture of a picture shrunk (or grown) to width × height pixels and its colours
    /// multiplied by tint's (alpha aside), made from its pixels on first use and kept while it
    /// is drawn. A picture's sizes and tints are told apart, so a sprite seen at several has a
    /// texture for each. Drawn one to one and untinted, it takes SDL's fast blitters, where a
    /// stretched or colour-modulated copy takes the generic one at four times the cost.
    SDL_Texture* ScaledTextureOf(const engine::LazyImage& image, int width, int height,
                                 Rgba8 tint = {});
    size_t ScaledTextures() const { return scaled_.size(); }
    /// The part of a picture's source rectangle that is not wholly see-through (empty when all
    /// of it is), found once for each picture and rectangle: drawing leaves every pixel outside
    /// it as it was.
    SDL_Rect OpaqueBounds(const engine::LazyImage& image, const SDL_Rect& source);
    /// Ends a frame: scaled textures not drawn for a while are let go.
    void EndFrame();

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
    /// Limits all drawing to a rectangle of output pixels (null: the whole target), under
    /// every clip pushed; clears the clips pushed.
    void SetRegion(const SDL_Rect* pixels);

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

    struct ScaledKey {
        const engine::LazyImage* image = nullptr;
        int width = 0, height = 0;
        std::uint32_t tint = 0xffffff;  // red, green and blue of the tint
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& key) const {
            return std::hash<const void*>()(key.image) ^
                   (size_t(key.width) * 0x9E3779B1u + size_t(key.height) * 0x85EBCA77u +
                    size_t(key.tint) * 0xC2B2AE3Du);
        }
    };
    struct ScaledTexture {
        SDL_Texture* texture = nullptr;
        std::int64_t lastFrame = 0;
    };

    struct BoundsKey {
        const engine::LazyImage* image = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const BoundsKey&) const = default;
    };
    struct BoundsKeyHash {
        size_t operator()(const BoundsKey& key) const {
            return std::hash<const void*>()(key.image) ^
                   (size_t(key.x) * 0x9E3779B1u + size_t(key.y) * 0x85EBCA77u +
                    size_t(key.w) * 0xC2B2AE3Du + size_t(key.h) * 0x27D4EB2Fu);
        }
    };

    SDL_Renderer* renderer_;
    CanvasFit fit_;
    std::unordered_map<BoundsKey, SDL_Rect, BoundsKeyHash> bounds_;
    std::unordered_map<const engine::Image*, CachedTexture> textures_;
    std::unordered_map<ScaledKey, ScaledTexture, ScaledKeyHash> scaled_;
    std::int64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Rect> clips_;
    SDL_Rect region_{};
    bool hasRegion_ = false;
};

}  // namespace platform
