#include "platform/desktop/StripLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

/// ceil(v) as an int, for any v (a nearly upright edge can put its crossing far away).
int CeilInt(float v) {
    return int(std::ceil(std::clamp(v, -1e8f, 1e8f)));
}

/// The layer's pixels are ARGB8888, the order of SDL's own software output, whose fast
/// blitters then blend it over the frame: B, G, R, A in memory on a little-endian machine.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr int ByteOf[4] = {2, 1, 0, 3};
#else
constexpr int ByteOf[4] = {1, 2, 3, 0};
#endif

/// Writes the pixels of one row from x = from to x = to (inclusive): each of a pixel's four
/// bytes is its plane, at + slope * (x + 0.5), clamped to 0…255 and rounded. Each pixel is
/// worked out from its own place alone, so a span cut short by a clip keeps the values of the
/// pixels left.
void FillSpan(std::uint8_t* out, int from, int to, const float* at, const float* slope) {
#if defined(__SSE2__)
    // The four bytes of a pixel side by side: a trail is most of a frame's shading.
    const __m128 base = _mm_loadu_ps(at);
    const __m128 d = _mm_loadu_ps(slope);
    const __m128 low = _mm_setzero_ps(), high = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    for (int x = from; x <= to; ++x) {
        const __m128 v = _mm_add_ps(base, _mm_mul_ps(d, _mm_set1_ps(float(x) + 0.5f)));
        __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, low), high), half));
        bytes = _mm_packs_epi32(bytes, bytes);
        bytes = _mm_packus_epi16(bytes, bytes);
        const std::int32_t pixel = _mm_cvtsi128_si32(bytes);
        std::memcpy(out, &pixel, 4);
        out += 4;
    }
#else
    for (int x = from; x <= to; ++x) {
        const float cx = float(x) + 0.5f;
        for (int ch = 0; ch < 4; ++ch) {
            out[ch] = std::uint8_t(std::clamp(at[ch] + slope[ch] * cx, 0.0f, 255.0f) + 0.5f);
        }
        out += 4;
    }
#endif
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return both;
}

/// One triangle filled into the layer's pixels, clipped to the box; pixel (x, y)
/// is covered when its centre lies inside (or on a left or top edge).
void FillTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2,
                  std::uint8_t* pixels, int pitch, const SDL_Rect& box) {
    const float x0 = v0.position.x, y0 = v0.position.y;
    const float x1 = v1.position.x, y1 = v1.position.y;
    const float x2 = v2.position.x, y2 = v2.position.y;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::fabs(area) > 1e-6f)) {
        return;
    }
    // Edge i is opposite vertex i; its function is the weight of vertex i times the area,
    // positive inside whichever way the triangle winds.
    const float s = area > 0 ? 1.0f : -1.0f;
    const float ea[3] = {s * (y1 - y2), s * (y2 - y0), s * (y0 - y1)};
    const float eb[3] = {s * (x2 - x1), s * (x0 - x2), s * (x1 - x0)};
    const float ec[3] = {s * (x1 * y2 - x2 * y1), s * (x2 * y0 - x0 * y2), s * (x0 * y1 - x1 * y0)};
    const float inv = 1.0f / std::fabs(area);
    const SDL_Color* c[3] = {&v0.color, &v1.color, &v2.color};
    // Each channel as a plane over the screen: value = dx * x + dy * y + k, kept in the order
    // of the bytes in memory so that a pixel's four are worked out side by side.
    float dx[4], dy[4], k[4];
    for (int ch = 0; ch < 4; ++ch) {
        float v[3];
        for (int i = 0; i < 3; ++i) {
            const SDL_Color& col = *c[i];
            v[i] = float(ch == 0 ? col.r : ch == 1 ? col.g : ch == 2 ? col.b : col.a);
        }
        const int byte = ByteOf[ch];
        dx[byte] = (v[0] * ea[0] + v[1] * ea[1] + v[2] * ea[2]) * inv;
        dy[byte] = (v[0] * eb[0] + v[1] * eb[1] + v[2] * eb[2]) * inv;
        k[byte] = (v[0] * ec[0] + v[1] * ec[1] + v[2] * ec[2]) * inv;
    }
    const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    const int rowFrom = std::max(box.y, int(std::ceil(minY - 0.5f)));
    const int rowTo = std::min(box.y + box.h - 1, int(std::floor(maxY - 0.5f)));
    for (int y = rowFrom; y <= rowTo; ++y) {
        const float cy = float(y) + 0.5f;
        // The span of pixel centres on this row inside all three edges. Pixels on a shared
        // edge belong to the triangle on its right (or below it when the edge is level), so
        // neighbouring triangles never cover a pixel twice.
        bool empty = false;
        int from = box.x, to = box.x + box.w - 1;
        for (int i = 0; i < 3; ++i) {
            const float rest = eb[i] * cy + ec[i];
            if (ea[i] > 0) {
                from = std::max(from, CeilInt(-rest / ea[i] - 0.5f));
            } else if (ea[i] < 0) {
                to = std::min(to, CeilInt(-rest / ea[i] - 0.5f) - 1);
            } else if (rest < 0 || (rest == 0 && eb[i] < 0)) {
                empty = true;
            }
        }
        if (empty || from > to) {
            continue;
        }
        std::uint8_t* out = pixels + std::ptrdiff_t(y - box.y) * pitch + (from - box.x) * 4;
        float rowAt[4];
        for (int ch = 0; ch < 4; ++ch) {
            rowAt[ch] = dy[ch] * cy + k[ch];
        }
        FillSpan(out, from, to, rowAt, dx);
    }
}

}  // namespace

StripLayer::~StripLayer() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

bool StripLayer::Wanted() {
    if (wanted_ < 0) {
        SDL_RendererInfo info{};
        wanted_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return wanted_ == 1;
}

bool StripLayer::Draw(const SDL_Vertex* vertices, const int* indices, int indexCount,
                      int outputWidth, int outputHeight, const std::vector<SDL_Rect>* parts) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return false;
    }
    if (!texture_ || width_ != outputWidth || height_ != outputHeight) {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, outputWidth, outputHeight);
        width_ = outputWidth;
        height_ = outputHeight;
        if (!texture_) {
            return false;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    // Only what the clip (and the parts) let through is filled and copied.
    hasClip_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (hasClip_) {
        SDL_RenderGetClipRect(renderer_, &clip_);
    }
    usesParts_ = parts != nullptr;
    if (parts) {
        parts_.clear();
        SDL_Rect bounds{};
        for (const SDL_Rect& part : *parts) {
            SDL_Rect shown = part;
            if (hasClip_ && !SDL_IntersectRect(&part, &clip_, &shown)) {
                continue;
            }
            bounds = parts_.empty() ? shown : Union(bounds, shown);
            parts_.push_back(shown);
        }
        if (parts_.empty()) {
            return true;
        }
        clip_ = bounds;
        hasClip_ = true;
    }
    // A long strip's bounding box is mostly empty: the triangles go in runs whose box stays
    // not much larger than the triangles' own boxes, each run filled and copied on its own.
    bool ok = true;
    int first = 0;
    while (first + 2 < indexCount) {
        SDL_FRect run = TriangleBox(vertices, indices + first);
        float covered = run.w * run.h;
        int end = first + 3;
        while (end + 2 < indexCount) {
            const SDL_FRect next = TriangleBox(vertices, indices + end);
            const float x0 = std::min(run.x, next.x), y0 = std::min(run.y, next.y);
            const float x1 = std::max(run.x + run.w, next.x + next.w);
            const float y1 = std::max(run.y + run.h, next.y + next.h);
            const float joined = (x1 - x0) * (y1 - y0);
            if (joined > 2 * (covered + next.w * next.h) + 1024) {
                break;
            }
            run = {x0, y0, x1 - x0, y1 - y0};
            covered += next.w * next.h;
            end += 3;
        }
        ok = DrawRun(vertices, indices + first, end - first, run) && ok;
        first = end;
    }
    return ok;
}

SDL_FRect StripLayer::TriangleBox(const SDL_Vertex* vertices, const int* corner) {
    const SDL_FPoint a = vertices[corner[0]].position, b = vertices[corner[1]].position,
                     c = vertices[corner[2]].position;
    const float x0 = std::min({a.x, b.x, c.x}), y0 = std::min({a.y, b.y, c.y});
    return {x0, y0, std::max({a.x, b.x, c.x}) - x0, std::max({a.y, b.y, c.y}) - y0};
}

bool StripLayer::DrawRun(const SDL_Vertex* vertices, const int* indices, int indexCount,
                         const SDL_FRect& bounds) {
    if (!(bounds.w >= 0 && bounds.h >= 0)) {
        return true;  // an undefined corner: nothing that could be drawn
    }
    SDL_Rect box;
    box.x = std::max(0, int(std::floor(bounds.x)));
    box.y = std::max(0, int(std::floor(bounds.y)));
    box.w = std::min(width_, int(std::ceil(bounds.x + bounds.w)) + 1) - box.x;
    box.h = std::min(height_, int(std::ceil(bounds.y + bounds.h)) + 1) - box.y;
    if (box.w <= 0 || box.h <= 0) {
        return true;  // all outside the output
    }
    if (hasClip_ && !SDL_IntersectRect(&box, &clip_, &box)) {
        return true;  // all outside the clip
    }
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &box, &locked, &pitch) != 0) {
        return false;
    }
    auto* pixels = static_cast<std::uint8_t*>(locked);
    for (int y = 0; y < box.h; ++y) {
        std::memset(pixels + std::ptrdiff_t(y) * pitch, 0, std::size_t(box.w) * 4);
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        FillTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                     pixels, pitch, box);
    }
    SDL_UnlockTexture(texture_);
    if (!usesParts_) {
        return SDL_RenderCopy(renderer_, texture_, &box, &box) == 0;
    }
    // The run is shaded once and copied into each part it reaches.
    bool ok = true;
    for (const SDL_Rect& part : parts_) {
        SDL_Rect piece{};
        if (SDL_IntersectRect(&box, &part, &piece)) {
            ok = SDL_RenderCopy(renderer_, texture_, &piece, &piece) == 0 && ok;
        }
    }
    return ok;
}

}  // namespace platform
