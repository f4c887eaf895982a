#include "scene/content/GiftBoxArt.h"

#include <cmath>
#include <string>

#include "scene/content/Pen.h"

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

/// The colours of one kind of box.
struct BoxLook {
    Color body;
    Color ribbon;
};

const BoxLook RewardLook{Hex(0xE84A5F), Hex(0xFFD54A)};
const BoxLook DropLook{Hex(0x2D9CDB), Hex(0xFFF4D6)};

constexpr int Size = 128;

/// Box pictures are drawn in design units, 100 across.
constexpr float Scale = float(Size) / 100.0f;

/// A soft shadow on the block under the box.
void Shadow(Pen& pen) {
    pen.Ellipse(50, 88, 34, 7, Paint::Radial(Hex(0x000000, 0.35f), Hex(0x000000, 0), {50, 88}, 34));
}

/// The box body in a three-quarter view: front face, right side in shade, ribbons down both.
/// `top` is the y of the body's front top edge (design units, y down).
void Body(Pen& pen, const BoxLook& look, float top) {
    const float left = 20, right = 70, depth = 14, bottom = 88;
    const Color front = look.body;
    const Color side = Shade(look.body, -0.3f);
    // The side face, a parallelogram leaning back to the right.
    pen.Polygon({{right, top},
                 {right + depth, top - depth * 0.6f},
                 {right + depth, bottom - depth * 0.6f},
                 {right, bottom}},
                Paint::Linear(side, Shade(side, -0.2f), {right, top}, {right + depth, bottom}));
    pen.RoundRect(left, top, right - left, bottom - top, 3,
                  Paint::Linear(Shade(front, 0.15f), Shade(front, -0.12f), {0, top}, {0, bottom}));
    // Ribbons: one down the front, one across the side.
    pen.RoundRect(41, top, 8, bottom - top, 1, Paint::Solid(look.ribbon));
    pen.Polygon({{right, top + (bottom - top) * 0.42f},
                 {right + depth, top + (bottom - top) * 0.42f - depth * 0.6f},
                 {right + depth, top + (bottom - top) * 0.58f - depth * 0.6f},
                 {right, top + (bottom - top) * 0.58f}},
                Paint::Solid(Shade(look.ribbon, -0.2f)));
    // A thin bright edge where the front meets the side catches the light.
    pen.Line({right, top + 1}, {right, bottom - 1}, 1, Paint::Solid(Hex(0xFFFFFF, 0.35f)));
}

/// The lid: a slab a little wider than the body, with its top and right faces, lying on the
/// body or lifted and turned (degrees) as it flies off.
void Lid(Pen& pen, const BoxLook& look, float y, float lift, float turnDegrees) {
    const float cx = 45, hw = 27, h = 11, depth = 14, rise = depth * 0.6f;
    const float a = turnDegrees * Pi / 180.0f;
    auto at = [&](float dx, float dy) {
        return Vec2{cx + dx * std::cos(a) - dy * std::sin(a),
                    y - lift + dx * std::sin(a) + dy * std::cos(a)};
    };
    // The right face, in shade like the body's.
    pen.Polygon({at(hw, 0), at(hw + depth, -rise), at(hw + depth, h - rise), at(hw, h)},
                Paint::Solid(Shade(look.body, -0.35f)));
    // The top face, seen from above and in front, with the ribbon running back over it.
    pen.Polygon({at(-hw, 0), at(-hw + depth, -rise), at(hw + depth, -rise), at(hw, 0)},
                Paint::Solid(Shade(look.body, 0.3f)));
    pen.Polygon({at(-4, 0), at(-4 + depth, -rise), at(4 + depth, -rise), at(4, 0)},
                Paint::Solid(Shade(look.ribbon, 0.1f)));
    // The front rim.
    pen.Polygon(
        {at(-hw, 0), at(hw, 0), at(hw, h), at(-hw, h)},
        Paint::Linear(Shade(look.body, 0.05f), Shade(look.body, -0.25f), at(0, 0), at(0, h)));
    pen.Polygon({at(-4, 0), at(4, 0), at(4, h), at(-4, h)}, Paint::Solid(look.ribbon));
    // The bow in the middle of the top: two loops and a knot.
    const Vec2 knot = at(depth / 2, -rise / 2);
    pen.Ellipse(knot.x - 8, knot.y - 4, 9, 5.5f, Paint::Solid(look.ribbon), 25 + turnDegrees);
    pen.Ellipse(knot.x + 8, knot.y - 4, 9, 5.5f, Paint::Solid(look.ribbon), -25 + turnDegrees);
    pen.Ellipse(knot.x - 8, knot.y - 4, 4.5f, 2.5f, Paint::Solid(Shade(look.ribbon, -0.35f)),
                25 + turnDegrees);
    pen.Ellipse(knot.x + 8, knot.y - 4, 4.5f, 2.5f, Paint::Solid(Shade(look.ribbon, -0.35f)),
                -25 + turnDegrees);
    pen.Circle(knot.x, knot.y - 3, 3.5f, Paint::Solid(Shade(look.ribbon, -0.15f)));
}

engine::Image ShutBox(const BoxLook& look) {
    Pen pen(Size, Size);
    pen.SetTransform(0, 0, Scale);
    Shadow(pen);
    Body(pen, look, 46);
    Lid(pen, look, 37, 0, 0);
    return pen.Picture();
}

engine::Image OpenBox(const BoxLook& look) {
    Pen pen(Size, Size);
    pen.SetTransform(0, 0, Scale);
    Shadow(pen);
    // Light pours out of the open top, with a ring of sparkles.
    pen.Circle(48, 40, 38, Paint::Radial(Hex(0xFFF3B0, 0.95f), Hex(0xFFD54A, 0), {48, 44}, 38));
    for (int i = 0; i < 7; ++i) {
        const float t = -Pi * 0.9f + float(i) * Pi * 0.8f / 6.0f;
        const float d = i % 2 ? 30.0f : 38.0f;
        pen.Twinkle(48 + std::cos(t) * d, 44 + std::sin(t) * d, i % 2 ? 4.5f : 6.5f,
                    Paint::Solid(Hex(0xFFFFFF)));
    }
    Body(pen, look, 46);
    // The inside of the box, dark under the light.
    pen.Polygon({{20, 46}, {34, 37.6f}, {84, 37.6f}, {70, 46}},
                Paint::Solid(Shade(look.body, -0.55f)));
    pen.Polygon({{24, 45}, {36, 39}, {80, 39}, {68, 45}},
                Paint::Radial(Hex(0xFFF8D0, 0.9f), Hex(0xFFD54A, 0.2f), {52, 42}, 26));
    // The lid springs up, tipped to the left.
    Lid(pen, look, 36, 14, 18);
    return pen.Picture();
}

engine::Image Parachute() {
    Pen pen(Size, Size);
    pen.SetTransform(0, 0, Scale);
    const Color red = Hex(0xF25C54);
    const Color white = Hex(0xFFFFFF);
    // Cords from the canopy's rim down to the box's top corners.
    const Color cord = Hex(0x4A3B2E, 0.9f);
    pen.Line({10, 40}, {30, 96}, 1.2f, Paint::Solid(cord));
    pen.Line({32, 44}, {40, 96}, 1.0f, Paint::Solid(cord));
    pen.Line({68, 44}, {62, 96}, 1.0f, Paint::Solid(cord));
    pen.Line({90, 40}, {74, 96}, 1.2f, Paint::Solid(cord));
    // The canopy: a dome of alternating panels, scalloped at the rim.
    pen.ClipEllipse(50, 40, 44, 32);
    for (int i = 0; i < 6; ++i) {
        const float x0 = 6 + float(i) * 88.0f / 6.0f;
        pen.Polygon(
            {{50, 4}, {x0, 44}, {x0 + 88.0f / 6.0f, 44}},
            Paint::Linear(i % 2 ? Shade(red, 0.15f) : white,
                          i % 2 ? Shade(red, -0.2f) : Shade(white, -0.15f), {50, 8}, {50, 44}));
    }
    pen.ClearClip();
    for (int i = 0; i < 6; ++i) {
        const float cx = 6 + (float(i) + 0.5f) * 88.0f / 6.0f;
        pen.Ellipse(cx, 40, 88.0f / 12.0f, 4,
                    Paint::Solid(i % 2 ? Shade(red, -0.2f) : Shade(white, -0.15f)));
    }
    pen.Ellipse(38, 18, 12, 5, Paint::Solid(Hex(0xFFFFFF, 0.35f)), -20);
    return pen.Picture();
}

}  // namespace

std::vector<SpriteRecipe> GiftBoxRecipes() {
    return {
        {"Sprites/GiftBox/Reward", Size, Size, [] { return ShutBox(RewardLook); }},
        {"Sprites/GiftBox/RewardOpen", Size, Size, [] { return OpenBox(RewardLook); }},
        {"Sprites/GiftBox/Drop", Size, Size, [] { return ShutBox(DropLook); }},
        {"Sprites/GiftBox/DropOpen", Size, Size, [] { return OpenBox(DropLook); }},
        {"Sprites/GiftBox/Parachute", Size, Size, [] { return Parachute(); }},
    };
}

std::vector<GeneratedSprite> DrawGiftBoxSprites() {
    std::vector<GeneratedSprite> sprites;
    for (SpriteRecipe& recipe : GiftBoxRecipes()) {
        sprites.push_back({recipe.path, recipe.draw()});
    }
    return sprites;
}

}  // namespace content
