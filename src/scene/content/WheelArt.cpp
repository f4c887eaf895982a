#include "scene/content/WheelArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "scene/content/Pen.h"

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

// Pictures in design units: 100 across the shorter side of the image.
constexpr auto& Add = AddPenSprite;

/// A point at `degrees` clockwise from the top, `radius` from the centre (image y is down).
Vec2 At(float cx, float cy, float radius, float degrees) {
    const float a = degrees * Pi / 180;
    return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

/// One pie slice between two angles (clockwise from the top).
void Wedge(Pen& pen, float cx, float cy, float radius, float from, float to, const Paint& paint) {
    std::vector<Vec2> points{{cx, cy}};
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        points.push_back(At(cx, cy, radius, from + (to - from) * float(i) / steps));
    }
    pen.Polygon(points, paint);
}

/// The wheel: the six sectors in alternating warm colours, white spokes, a gold rim with
/// lights and a hub.
void Wheel(Pen& pen, float cx, float cy, float radius, bool lights) {
    const Color colours[6] = {Hex(0xFF6B6B), Hex(0xFFD54A), Hex(0x4FC3F7),
                              Hex(0x81C784), Hex(0xBA68C8), Hex(0xFFB74D)};
    pen.Circle(cx, cy + radius * 0.03f, radius, Paint::Solid(Hex(0x7A4A00, 0.6f)));
    pen.Circle(cx, cy, radius, Paint::Solid(Hex(0xB8860B)));
    const float inner = radius * 0.88f;
    for (int i = 0; i < 6; ++i) {
        const Color c = colours[i];
        Wedge(pen, cx, cy, inner, float(i) * 60 - 30, float(i) * 60 + 30,
              Paint::Radial(Shade(c, 0.45f), c, {cx, cy}, inner));
    }
    for (int i = 0; i < 6; ++i) {
        pen.Line({cx, cy}, At(cx, cy, inner, float(i) * 60 + 30), radius * 0.025f,
                 Paint::Solid(Hex(0xFFFFFF, 0.9f)));
    }
    pen.Ring(cx, cy, (radius + inner) / 2, radius - inner,
             Paint::Linear(Hex(0xFFF1A6), Hex(0xD99A00), {cx, cy - radius}, {cx, cy + radius}));
    if (lights) {
        for (int i = 0; i < 18; ++i) {
            const Vec2 p = At(cx, cy, (radius + inner) / 2, float(i) * 20);
            pen.Circle(p.x, p.y, radius * 0.035f,
                       Paint::Solid(i % 2 == 0 ? Hex(0xFFFFFF) : Hex(0xFFF59D)));
        }
    }
    pen.Circle(cx, cy, radius * 0.16f, Paint::Solid(Hex(0xB8860B)));
    pen.Circle(cx, cy, radius * 0.13f,
               Paint::Linear(Hex(0xFFF1A6), Hex(0xF2A900), {cx, cy - radius * 0.13f},
                             {cx, cy + radius * 0.13f}));
    pen.Star(cx, cy, radius * 0.09f, radius * 0.04f, 5, Paint::Solid(Hex(0xE84A5F)));
}

}  // namespace

void AddWheelSprites(std::vector<SpriteRecipe>& out) {
    Add(out, "Sprites/Dial/Wheel", 512, 512, [](Pen& pen) { Wheel(pen, 50, 50, 49, true); });
    Add(out, "Sprites/Dial/Hand", 96, 128, [](Pen& pen) {
        // 100 design units across 96 pixels: the pointer is 100 wide and about 133 tall.
        const std::vector<Vec2> outline = {{14, 8}, {86, 8}, {50, 126}};
        pen.Polygon({{14, 12}, {86, 12}, {50, 130}}, Paint::Solid(Hex(0x000000, 0.3f)));
        pen.Polygon(outline, Paint::Solid(Hex(0xB8860B)));
        pen.Polygon({{22, 14}, {78, 14}, {50, 112}},
                    Paint::Linear(Hex(0xFF8A80), Hex(0xC62828), {50, 14}, {50, 112}));
        pen.Circle(50, 30, 12, Paint::Solid(Hex(0xFFF1A6)));
        pen.Circle(50, 30, 7, Paint::Solid(Hex(0xE8A200)));
    });
    Add(out, "Sprites/Dial/Icon", 128, 128, [](Pen& pen) {
        Wheel(pen, 50, 54, 42, false);
        pen.Polygon({{41, 2}, {59, 2}, {50, 20}}, Paint::Solid(Hex(0xC62828)));
    });
}

}  // namespace content
