/*
 * Draws images and filled shapes given in canvas units through an SDL renderer, with fit_ scaling
 * them to pixels. Plain images go through textures cached by image address and version, while
 * ScaledTextureOf keeps ready-sized, tinted copies that EndFrame drops after long disuse. Shapes
 * and the radial fill collect triangles in the shared vertices_ list, which Flush draws and
 * empties. Clips are kept in pixels as a stack on top of an optional region. The caches hold
 * addresses, so an image has to stay where it is while its entries are used.
 */
#include "platform/desktop/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/desktop/ImageScale.h"

namespace platform {

namespace {

constexpr float Pi = 3.14159265f;
/// Scaled textures not drawn for this many frames are let go.
constexpr std::int64_t ScaledKeepFrames = 600;

/// The texture format for a picture on this renderer's output: the output's own byte order,
/// so that SDL's software drawing blends it with its fast blitters (a texture of the other
/// order goes pixel by pixel through the generic converting one), and for an opaque picture
/// the output's own format, which is copied with memcpy.
Uint32 TextureFormatFor(SDL_Renderer* renderer, const engine::Image& image) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 output =
        window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                    [](std::uint32_t p) { return (p >> 24) == 0xff; });
    if (output == SDL_PIXELFORMAT_ABGR8888 || output == SDL_PIXELFORMAT_XBGR8888) {
        return opaque ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_ABGR8888;
    }
    return opaque && output == SDL_PIXELFORMAT_XRGB8888 ? SDL_PIXELFORMAT_XRGB8888
                                                        : SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const engine::Image& image) {
    static thread_local std::vector<std::uint32_t> converted;
    const Uint32 format = TextureFormatFor(renderer, image);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        return nullptr;
    }
    // Image pixels are R, G, B, A bytes in memory order, which SDL calls RGBA32.
    const int pitch = image.width * 4;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, image.pixels.data(), pitch);
    } else {
        converted.resize(image.pixels.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          pitch, format, converted.data(), pitch);
        SDL_UpdateTexture(texture, nullptr, converted.data(), pitch);
    }
    // Set for the opaque formats too: without blending, a tint alpha below 255 would not fade the
    // picture.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

/// The picture with each colour channel multiplied by the tint's, as SDL's colour modulation
/// does it (c × m / 255).
engine::Image Tinted(engine::Image image, Rgba8 tint) {
    // Red sits in the lowest byte and blue in the third; alpha is kept and the tint's own alpha
    // ignored. Division rounds down: channel 200 with tint 128 gives 25600 / 255 = 100.
    const std::uint32_t r = tint.r, g = tint.g, b = tint.b;
    for (std::uint32_t& p : image.pixels) {
        p = (p & 0xff000000u) | (((p >> 16 & 0xff) * b / 255) << 16) |
            (((p >> 8 & 0xff) * g / 255) << 8) | ((p & 0xff) * r / 255);
    }
    return image;
}

}  // namespace

// SDL frees a renderer's textures along with it, so the canvas must be destroyed before the
// renderer.
SdlCanvas::~SdlCanvas() {
    for (auto& [image, cached] : textures_) {
        SDL_DestroyTexture(cached.texture);
    }
    for (auto& [key, cached] : scaled_) {
        SDL_DestroyTexture(cached.texture);
    }
}

void SdlCanvas::Clear(Rgba8 c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Reuses the cached texture while version and size still match. Edited pixels are noticed only
// through these, so the caller must change the version after editing an image in place. A failed
// creation leaves null in the cache and is tried again on the next call. The canvas keeps
// ownership.
SDL_Texture* SdlCanvas::TextureOf(const engine::Image& image, std::uint64_t version) {
    if (image.width <= 0 || image.height <= 0) {
        return nullptr;
    }
    CachedTexture& cached = textures_[&image];
    if (cached.texture && cached.version == version && cached.width == image.width &&
        cached.height == image.height) {
        return cached.texture;
    }
    if (cached.texture) {
        SDL_DestroyTexture(cached.texture);
    }
    cached.texture = MakeTexture(renderer_, image);
    cached.version = version;
    cached.width = image.width;
    cached.height = image.height;
    return cached.texture;
}

// The key holds the tint's colour but not its alpha: (255, 128, 0) packs to 0xff8000 whatever the
// alpha, which is left for drawing time. The colour is already in the pixels, so passing it again
// to DrawTexture would multiply it in twice. The canvas owns the texture, and EndFrame may destroy
// it.
SDL_Texture* SdlCanvas::ScaledTextureOf(const engine::LazyImage& image, int width, int height,
                                        Rgba8 tint) {
    if (width <= 0 || height <= 0 || image.width() <= 0 || image.height() <= 0) {
        return nullptr;
    }
    const std::uint32_t rgb = std::uint32_t(tint.r) << 16 | std::uint32_t(tint.g) << 8 | tint.b;
    ScaledTexture& cached = scaled_[ScaledKey{&image, width, height, rgb}];
    cached.lastFrame = frame_;
    if (!cached.texture) {
        const engine::Image& pixels = image.Pixels();
        const bool sameSize = width == pixels.width && height == pixels.height;
        if (rgb == 0xffffff) {
            cached.texture = sameSize ? MakeTexture(renderer_, pixels)
                                      : MakeTexture(renderer_, ScaleImage(pixels, width, height));
        } else {
            cached.texture = MakeTexture(
                renderer_, Tinted(sameSize ? pixels : ScaleImage(pixels, width, height), tint));
        }
    }
    return cached.texture;
}

// Finds the smallest rectangle inside `source` that holds its pixels of non-zero alpha, in image
// coordinates. The result is cached per image and source, so the pixels must not change
// afterwards.
SDL_Rect SdlCanvas::OpaqueBounds(const engine::LazyImage& image, const SDL_Rect& source) {
    const BoundsKey key{&image, source.x, source.y, source.w, source.h};
    if (const auto it = bounds_.find(key); it != bounds_.end()) {
        return it->second;
    }
    const engine::Image& pixels = image.Pixels();
    const int x0 = std::max(0, source.x), y0 = std::max(0, source.y);
    const int x1 = std::min(pixels.width, source.x + source.w);
    const int y1 = std::min(pixels.height, source.y + source.h);
    // Starts inside out, so that the first hit sets all four sides and right > left fails if there
    // was none. Hits at x 2 to 4 in row 3 give left 2, right 5, top 3 and bottom 4, so {2, 3, 3,
    // 1}.
    int left = x1, top = y1, right = x0, bottom = y0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row =
            pixels.pixels.data() + std::size_t(y) * std::size_t(pixels.width);
        for (int x = x0; x < x1; ++x) {
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    const SDL_Rect bounds =
        right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{x0, y0, 0, 0};
    bounds_.emplace(key, bounds);
    return bounds;
}

// Sweeps once in 600 frames. A texture last drawn in frame 500 survives the sweep at 600 (500 >=
// 0) and goes at 1200 (500 < 600), so idle ones last between 601 and 1200 frames.
void SdlCanvas::EndFrame() {
    ++frame_;
    if (frame_ % ScaledKeepFrames != 0) {
        return;
    }
    std::erase_if(scaled_, [this](auto& entry) {
        if (entry.second.lastFrame >= frame_ - ScaledKeepFrames) {
            return false;
        }
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// Call it before an image is freed: a new image at the same address with equal version and size
// would otherwise be given the old texture.
void SdlCanvas::Forget(const engine::Image& image) {
    const auto it = textures_.find(&image);
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

void SdlCanvas::DrawTexture(SDL_Texture* texture, const CanvasRect& rect, Rgba8 tint) {
    if (!texture) {
        return;
    }
    const SDL_FPoint p = ToPixels(rect.x, rect.y);
    const SDL_FRect dst{p.x, p.y, rect.w * fit_.scale, rect.h * fit_.scale};
    // Modulation stays on the texture after the call, so each draw sets it anew.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlCanvas::DrawImage(const engine::Image& image, const CanvasRect& rect, float rotationDegrees,
                          Rgba8 tint, std::uint64_t version) {
    SDL_Texture* texture = TextureOf(image, version);
    if (!texture) {
        return;
    }
    const SDL_FPoint p = ToPixels(rect.x, rect.y);
    const SDL_FRect dst{p.x, p.y, rect.w * fit_.scale, rect.h * fit_.scale};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, rotationDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlCanvas::DrawImageFilled(const engine::Image& image, const CanvasRect& rect,
                                FillMethod method, float amount, Rgba8 tint,
                                std::uint64_t version) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    SDL_Texture* texture = TextureOf(image, version);
    if (!texture) {
        return;
    }
    if (method == FillMethod::Horizontal) {
        // Source and target are cut by the same share, so the picture is revealed, not squeezed:
        // 200 pixels at 0.25 show the first 50. At least one column is kept because a tiny amount
        // would round to an empty source.
        const SDL_Rect src{0, 0, std::max(1, int(std::lround(float(image.width) * amount))),
                           image.height};
        const SDL_FPoint p = ToPixels(rect.x, rect.y);
        const SDL_FRect dst{p.x, p.y, rect.w * amount * fit_.scale, rect.h * fit_.scale};
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // A clockwise sweep from twelve o'clock: a fan of thin triangles from the centre, each
    // vertex projected onto the rectangle's edge so the whole image shows at amount 1.
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    // A full turn has 64 steps of 5.625 degrees, so the corners at 45, 135, 225 and 315 degrees
    // fall on vertices and none is cut off; smaller amounts use proportionally fewer.
    const int steps = std::max(2, int(std::ceil(64 * amount)));
    // Stretches the direction until its longer component reaches half the unit square. At 45
    // degrees both are 0.707, so k is 0.707 and (u, v) is (1, 0), the top right corner. The
    // divisor stays at about 0.707 or more, so it cannot be zero.
    auto edge = [&](float angle, float& x, float& y, float& u, float& v) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        u = 0.5f + dx * k;
        v = 0.5f + dy * k;
        x = rect.x + u * rect.w;
        y = rect.y + v * rect.h;
    };
    vertices_.clear();
    for (int i = 0; i < steps; ++i) {
        float x0, y0, u0, v0, x1, y1, u1, v1;
        edge(2 * Pi * amount * float(i) / float(steps), x0, y0, u0, v0);
        edge(2 * Pi * amount * float(i + 1) / float(steps), x1, y1, u1, v1);
        AddVertex(cx, cy, tint, 0.5f, 0.5f);
        AddVertex(x0, y0, tint, u0, v0);
        AddVertex(x1, y1, tint, u1, v1);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    Flush(texture);
}

void SdlCanvas::AddVertex(float x, float y, Rgba8 c, float u, float v) {
    SDL_Vertex vertex;
    vertex.position = ToPixels(x, y);
    vertex.color = SDL_Color{c.r, c.g, c.b, c.a};
    vertex.tex_coord = SDL_FPoint{u, v};
    vertices_.push_back(vertex);
}

void SdlCanvas::Flush(SDL_Texture* texture) {
    if (!vertices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
    }
    vertices_.clear();
}

void SdlCanvas::FillRect(const CanvasRect& rect, Rgba8 c) {
    const SDL_FPoint p = ToPixels(rect.x, rect.y);
    const SDL_FRect dst{p.x, p.y, rect.w * fit_.scale, rect.h * fit_.scale};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

void SdlCanvas::FillRoundRect(const CanvasRect& rect, float radius, Rgba8 c) {
    // Half the shorter side is the limit, beyond which the corner arcs would overlap: 100 x 40
    // with radius 30 uses 20 and gets round ends.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    if (radius <= 0.0f) {
        FillRect(rect, c);
        return;
    }
    // A fan around the centre through the four corner arcs.
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    const int perCorner = 8;
    // Arc centres and start angles, clockwise from the top right. With y pointing down, -Pi / 2 is
    // up. Each arc ends at the angle where the next begins, so joining the points in order also
    // forms the straight sides.
    const float corners[4][3] = {{rect.x + rect.w - radius, rect.y + radius, -Pi / 2},
                                 {rect.x + rect.w - radius, rect.y + rect.h - radius, 0},
                                 {rect.x + radius, rect.y + rect.h - radius, Pi / 2},
                                 {rect.x + radius, rect.y + radius, Pi}};
    vertices_.clear();
    float px = 0, py = 0;
    bool first = true;
    float firstX = 0, firstY = 0;
    for (const auto& corner : corners) {
        for (int i = 0; i <= perCorner; ++i) {
            const float a = corner[2] + (Pi / 2) * float(i) / float(perCorner);
            const float x = corner[0] + std::cos(a) * radius, y = corner[1] + std::sin(a) * radius;
            if (first) {
                firstX = x;
                firstY = y;
                first = false;
            } else {
                AddVertex(cx, cy, c);
                AddVertex(px, py, c);
                AddVertex(x, y, c);
            }
            px = x;
            py = y;
        }
    }
    // Joins the end of the top left arc to the first point; without it the wedge under the top
    // side would stay empty.
    AddVertex(cx, cy, c);
    AddVertex(px, py, c);
    AddVertex(firstX, firstY, c);
    Flush(nullptr);
}

void SdlCanvas::FillCircle(float cx, float cy, float radius, Rgba8 c) {
    // Segments follow the radius in pixels: 40 pixels give 40, and 5 give the minimum of 12.
    const int segments = std::clamp(int(radius * fit_.scale), 12, 96);
    vertices_.clear();
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Pi * float(i) / float(segments);
        const float a1 = 2 * Pi * float(i + 1) / float(segments);
        AddVertex(cx, cy, c);
        AddVertex(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, c);
        AddVertex(cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, c);
    }
    Flush(nullptr);
}

// A fan from the first point, which suits convex outlines. Five points make three triangles; fewer
// than three draw nothing.
void SdlCanvas::FillPolygon(const SDL_FPoint* points, int count, Rgba8 c) {
    vertices_.clear();
    for (int i = 1; i + 1 < count; ++i) {
        AddVertex(points[0].x, points[0].y, c);
        AddVertex(points[i].x, points[i].y, c);
        AddVertex(points[i + 1].x, points[i + 1].y, c);
    }
    Flush(nullptr);
}

void SdlCanvas::PushClip(const CanvasRect& rect) {
    const SDL_FPoint p = ToPixels(rect.x, rect.y);
    SDL_Rect clip{int(std::floor(p.x)), int(std::floor(p.y)), int(std::ceil(rect.w * fit_.scale)),
                  int(std::ceil(rect.h * fit_.scale))};
    // Narrows the new clip to the enclosing one, so an inner clip cannot uncover what an outer one
    // hides. With no overlap a zero-size rectangle is still pushed, which keeps pushes and pops
    // paired.
    if (!clips_.empty() || hasRegion_) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(clips_.empty() ? &region_ : &clips_.back(), &clip, &both)) {
            both = SDL_Rect{clip.x, clip.y, 0, 0};
        }
        clip = both;
    }
    clips_.push_back(clip);
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// Goes back to the enclosing clip, or else the region, or else no clip. An extra pop on an empty
// stack just sets the region again.
void SdlCanvas::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    SDL_RenderSetClipRect(renderer_, !clips_.empty() ? &clips_.back()
                                     : hasRegion_    ? &region_
                                                     : nullptr);
}

// Sets the base area, in pixels rather than canvas units, that later clips are cut to. Open clips
// are discarded, so call it outside a PushClip and PopClip pair.
void SdlCanvas::SetRegion(const SDL_Rect* pixels) {
    hasRegion_ = pixels != nullptr;
    region_ = pixels ? *pixels : SDL_Rect{};
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, pixels);
}

}  // namespace platform
