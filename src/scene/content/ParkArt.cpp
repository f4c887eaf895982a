#include "scene/content/ParkArt.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "scene/content/Pen.h"

namespace content {

namespace {

constexpr float Size = float(LawnTileSize);

/// A small fixed sequence of draws, so the lawn looks the same at every start.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : state_(seed) {}
    /// Uniform in [0, 1).
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 24);
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

/// Draws a shape at (x, y) and again one tile over wherever it reaches across an edge, so the
/// tile repeats without seams.
void Wrapped(float x, float y, float reach, const std::function<void(float, float)>& draw) {
    for (float dy : {-Size, 0.0f, Size}) {
        for (float dx : {-Size, 0.0f, Size}) {
            const float cx = x + dx, cy = y + dy;
            if (cx + reach >= 0 && cx - reach <= Size && cy + reach >= 0 && cy - reach <= Size) {
                draw(cx, cy);
            }
        }
    }
}

void Tuft(Pen& pen, float x, float y, float h, Color c) {
    pen.Line({x, y}, {x - h * 0.35f, y - h}, 1.4f, Paint::Solid(c));
    pen.Line({x, y}, {x + 0.5f, y - h * 1.1f}, 1.4f, Paint::Solid(c));
    pen.Line({x, y}, {x + h * 0.4f, y - h * 0.9f}, 1.4f, Paint::Solid(c));
}

void Daisy(Pen& pen, float x, float y, float s, Color petals, Color heart) {
    for (int i = 0; i < 5; ++i) {
        const float a = float(i) * 1.2566f;
        pen.Ellipse(x + std::cos(a) * s, y + std::sin(a) * s, s * 0.75f, s * 0.5f,
                    Paint::Solid(petals), a * 57.2958f);
    }
    pen.Circle(x, y, s * 0.55f, Paint::Solid(heart));
}

void Clover(Pen& pen, float x, float y, float s, Color c) {
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.094f - 1.57f;
        pen.Circle(x + std::cos(a) * s * 0.6f, y + std::sin(a) * s * 0.6f, s * 0.55f,
                   Paint::Solid(c));
    }
}

}  // namespace

engine::Image DrawParkLawn() {
    // The grass and its mown stripes: six bands a tile on whole pixels, every other one a
    // shade lighter, keep the stripes seamless.
    Pen pen(LawnTileSize, LawnTileSize);
    const Color grass = Hex(0x6FB552);
    constexpr int Band = LawnTileSize / 6;
    pen.RoundRect(0, 0, Size, Size, 0, Paint::Solid(grass));
    const Color stripe = Mix(grass, Hex(0xA6D97C), 0.22f);
    for (int band = 0; band < LawnTileSize / Band; band += 2) {
        pen.RoundRect(float(band * Band), 0, float(Band), Size, 0, Paint::Solid(stripe));
    }
    Draws draws(20261223u);
    // Soft patches where the grass grows thicker or thinner.
    for (int i = 0; i < 14; ++i) {
        const float x = draws.Between(0, Size), y = draws.Between(0, Size);
        const float rx = draws.Between(30, 70), ry = rx * draws.Between(0.5f, 0.9f);
        const bool lighter = draws.Next() < 0.5f;
        const Color c = lighter ? Hex(0xB5E08A, 0.16f) : Hex(0x3E7F35, 0.14f);
        Wrapped(x, y, rx,
                [&](float cx, float cy) { pen.Ellipse(cx, cy, rx, ry, Paint::Solid(c)); });
    }
    for (int i = 0; i < 170; ++i) {
        const float x = draws.Between(0, Size), y = draws.Between(0, Size);
        const float h = draws.Between(4, 8);
        const Color c = draws.Next() < 0.6f ? Hex(0x4E963F) : Hex(0x8CCB66);
        Wrapped(x, y, 10, [&](float cx, float cy) { Tuft(pen, cx, cy, h, c); });
    }
    for (int i = 0; i < 12; ++i) {
        const float x = draws.Between(0, Size), y = draws.Between(0, Size);
        const float s = draws.Between(4, 6);
        Wrapped(x, y, 10, [&](float cx, float cy) { Clover(pen, cx, cy, s, Hex(0x4C9A3E)); });
    }
    // Flowers in small clusters: daisies, buttercups and a few pink clover heads.
    for (int cluster = 0; cluster < 9; ++cluster) {
        const float x = draws.Between(0, Size), y = draws.Between(0, Size);
        const int kind = int(draws.Next() * 3);
        const Color petals = kind == 0 ? Hex(0xFFFFFF) : kind == 1 ? Hex(0xFFD83A) : Hex(0xF29BC0);
        const Color heart = kind == 0 ? Hex(0xF6C12E) : kind == 1 ? Hex(0xE39A1C) : Hex(0xD9609A);
        const int count = 2 + int(draws.Next() * 4);
        for (int i = 0; i < count; ++i) {
            const float fx = x + draws.Between(-16, 16), fy = y + draws.Between(-12, 12);
            const float s = draws.Between(2.6f, 3.8f);
            Wrapped(fx, fy, 8, [&](float cx, float cy) { Daisy(pen, cx, cy, s, petals, heart); });
        }
    }
    return pen.Picture();
}

}  // namespace content
