#include "scene/content/DogArt.h"

#include <algorithm>
#include <cmath>

#include "scene/content/Raster.h"

namespace content {

namespace {

enum class Ears { Floppy, Pointy, Folded, Long };

struct Coat {
    std::uint32_t fur;
    std::uint32_t accent;
};

// One coat per level. The first two tiers are the colours of real dogs; later tiers move to
// pastel, then vivid, then jewel and metallic coats, so a higher level reads as rarer.
constexpr Coat Coats[DogLevels] = {
    {0xF3DDB3, 0xD39A5E}, {0xD9A066, 0x8C5A32}, {0xB7B9C2, 0x6E7280}, {0x8A5A3C, 0x4E3022},
    {0xF7F4EF, 0x3A3436}, {0xE8B454, 0xB7712B}, {0x4A4246, 0xC98B55}, {0xD9743A, 0x7A3B1E},
    {0x8FA3B8, 0x4A5768}, {0xF2B38A, 0xC06E4A}, {0xA8E6CF, 0x4FB491}, {0xC7B5F0, 0x7E63C9},
    {0x9FD3F5, 0x3C8DD0}, {0xFFC4A8, 0xE5775A}, {0xF7B2C8, 0xD2557F}, {0xF8E27A, 0xD1A21F},
    {0x7FE0E0, 0x1F9FA5}, {0xE6A8F0, 0xA54FB8}, {0xC4EC7A, 0x6FA52A}, {0xFF9E8A, 0xD14E3B},
    {0x3FC1C9, 0x1A6F86}, {0x9D6BE8, 0x5533A8}, {0xFF9A3C, 0xB4521A}, {0x5A8CF2, 0x2846A8},
    {0xEA5BB0, 0x9A1F6E}, {0xE8506A, 0x8E1B36}, {0x3CCB7F, 0x137A4A}, {0x4F7BE8, 0x1D2F8E},
    {0xB05CE0, 0x5B1E88}, {0xF5B83D, 0xA86A0E}, {0xDDE3EE, 0x8A97B0}, {0xF2C3B0, 0xC07A66},
    {0xCFF4FF, 0x5AB7D8}, {0xFFF4E8, 0xD8B98A}, {0x3A3550, 0x8F7BD8}, {0xFFD54A, 0xC28A12},
    {0x4B3A8F, 0xE6C65A}, {0xFF8A5C, 0xB83C6E}, {0x64E0C8, 0x7A5CE0}, {0xFFF8E1, 0xF0B429},
};

// The badge and the glow take the tier's colour: grey, green, blue, purple, orange, red,
// silver, gold.
constexpr std::uint32_t TierColours[8] = {0x8C96A8, 0x4CAF50, 0x2F80ED, 0x8E44AD,
                                          0xF2994A, 0xE0404F, 0xB8C4D8, 0xF5C542};

const Color Ink = Hex(0x2A1D1A);
const Color Pink = Hex(0xFF8FA3);
const Color Gold = Hex(0xFFD54A);
const Color GoldDark = Hex(0xB8860B);

struct Look {
    int level;
    int tier;
    int variant;
    Color fur, accent, belly, outline;
    Ears ears;
    bool curlyTail;
    float growth;
};

Look LookFor(int level) {
    Look look{};
    look.level = level;
    look.tier = DogTier(level);
    look.variant = (level - 1) % DogTierSize;
    const Coat& coat = Coats[level - 1];
    look.fur = Hex(coat.fur);
    look.accent = Hex(coat.accent);
    look.belly = Shade(look.fur, 0.6f);
    look.outline = Shade(Mix(look.fur, look.accent, 0.5f), -0.62f);
    static constexpr Ears EarCycle[4] = {Ears::Floppy, Ears::Pointy, Ears::Folded, Ears::Long};
    look.ears = EarCycle[(look.variant + look.tier) % 4];
    look.curlyTail = (look.variant + look.tier) % 2 == 1;
    look.growth = 0.70f + 0.20f * float(level - 1) / float(DogLevels - 1);
    return look;
}

Paint FurPaint(const Look& look, Vec2 light, float radius) {
    // From tier 5 on the coat blends into its accent colour, a richer two-tone fur.
    const Color deep = look.tier >= 5 ? Mix(look.fur, look.accent, 0.45f) : Shade(look.fur, -0.14f);
    return Paint::Radial(Shade(look.fur, 0.28f), deep, light, radius);
}

void DrawAura(Raster& r, const Look& look) {
    const Color tint = Hex(TierColours[look.tier]);
    if (look.tier >= 7) {
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 3.14159265f / 6.0f;
            const float a0 = a - 0.09f, a1 = a + 0.09f;
            r.Polygon({{0, -4},
                       {std::cos(a0) * 52, -4 + std::sin(a0) * 52},
                       {std::cos(a1) * 52, -4 + std::sin(a1) * 52}},
                      Paint::Radial(WithAlpha(Gold, 0.55f), WithAlpha(Gold, 0), {0, -4}, 52));
        }
    }
    r.Circle(0, -4, 50,
             Paint::Radial(WithAlpha(Shade(tint, 0.3f), 0.6f), WithAlpha(tint, 0), {0, -4}, 50));
}

void DrawEar(Raster& r, const Look& look, float side, bool front) {
    const float s = side;
    const Color earColour = look.variant % 2 == 0 ? look.accent : Shade(look.fur, -0.1f);
    const Paint fill =
        Paint::Linear(Shade(earColour, 0.15f), Shade(earColour, -0.1f), {0, -40}, {0, 0});
    switch (look.ears) {
        case Ears::Pointy:
            if (!front) {
                r.Polygon({{s * 26, -18}, {s * 22, -48}, {s * 5, -33}}, Paint::Solid(look.outline));
                r.Polygon({{s * 24, -19}, {s * 21.5f, -44.5f}, {s * 7.5f, -32}}, fill);
                r.Polygon({{s * 21, -23}, {s * 20, -39}, {s * 11, -31}},
                          Paint::Solid(WithAlpha(Pink, 0.8f)));
            }
            break;
        case Ears::Folded:
            // Terrier ears: a triangle that stands up and folds forward over the brow.
            if (front) {
                r.Polygon({{s * 8, -35.5f}, {s * 29.5f, -33}, {s * 24, -14.5f}},
                          Paint::Solid(look.outline));
                r.Polygon({{s * 10, -34}, {s * 27.5f, -32}, {s * 23.2f, -17}}, fill);
            }
            break;
        case Ears::Floppy:
            if (front) {
                r.Ellipse(s * 25, -16, 10.5f, 17.5f, Paint::Solid(look.outline), s * 22);
                r.Ellipse(s * 25, -16, 9, 16, fill, s * 22);
            }
            break;
        case Ears::Long:
            if (front) {
                r.Ellipse(s * 27, -7, 9, 22.5f, Paint::Solid(look.outline), s * 12);
                r.Ellipse(s * 27, -7, 7.5f, 21, fill, s * 12);
            }
            break;
    }
    if (front && look.tier >= 4 && (look.ears == Ears::Floppy || look.ears == Ears::Long)) {
        // Gold earrings on the finer dogs with hanging ears.
        const float y = look.ears == Ears::Long ? 12.5f : 0;
        r.Ring(s * (look.ears == Ears::Long ? 29 : 31), y, 2.4f, 1.3f, Paint::Solid(Gold));
    }
}

void DrawTail(Raster& r, const Look& look) {
    std::vector<Vec2> tail =
        look.curlyTail ? std::vector<Vec2>{{15, 30}, {27, 25}, {33, 15}, {29, 7}, {23, 11}}
                       : std::vector<Vec2>{{15, 30}, {29, 22}, {37, 9}};
    r.Polyline(tail, 10.5f, Paint::Solid(look.outline));
    r.Polyline(tail, 8, Paint::Solid(look.fur));
    const Vec2 tip = tail.back();
    r.Circle(tip.x, tip.y, 4, Paint::Solid(look.tier >= 4 ? Gold : look.accent));
}

void DrawBody(Raster& r, const Look& look) {
    // Haunches, body, belly.
    for (const float s : {-1.0f, 1.0f}) {
        r.Ellipse(s * 15, 34, 11.5f, 9.5f, Paint::Solid(look.outline));
        r.Ellipse(s * 15, 34, 10, 8, Paint::Solid(Shade(look.fur, -0.08f)));
    }
    r.Ellipse(0, 22, 23.5f, 21.5f, Paint::Solid(look.outline));
    r.Ellipse(0, 22, 22, 20, FurPaint(look, {-8, 12}, 32));
    if (look.tier == 1 || (look.tier == 0 && look.variant == 4)) {
        // Spots, kept inside the body.
        r.ClipEllipse(0, 22, 22, 20);
        const Paint spot = Paint::Solid(look.accent);
        r.Circle(-13, 16, 5.5f, spot);
        r.Circle(14, 26, 4.5f, spot);
        if (look.variant % 2 == 0) {
            r.Circle(10, 11, 3.2f, spot);
            r.Circle(-17, 31, 3.8f, spot);
        }
        r.ClearClip();
    }
    r.Ellipse(0, 28, 12.5f, 12, Paint::Solid(look.belly));
    // Front legs and paws.
    for (const float s : {-1.0f, 1.0f}) {
        r.RoundRect(s * 9.5f - 5.5f, 24, 11, 19, 5.5f, Paint::Solid(look.outline));
        r.RoundRect(s * 9.5f - 4.25f, 25, 8.5f, 17, 4.25f, Paint::Solid(look.fur));
        r.Ellipse(s * 9.5f, 42, 7.2f, 4.6f, Paint::Solid(look.outline));
        r.Ellipse(s * 9.5f, 42, 6, 3.6f, Paint::Solid(look.belly));
        for (const float t : {-2.0f, 2.0f}) {
            r.Line({s * 9.5f + t, 40.8f}, {s * 9.5f + t, 43.5f}, 0.9f,
                   Paint::Solid(WithAlpha(look.outline, 0.7f)));
        }
    }
}

void DrawNeckwear(Raster& r, const Look& look) {
    if (look.tier < 2) {
        return;
    }
    if (look.tier == 3) {
        // A bandana with polka dots.
        const Color cloth = Hex(look.variant % 2 == 0 ? 0xE84A5F : 0x2D9CDB);
        r.Polygon({{-16, 4}, {16, 4}, {0, 21}}, Paint::Solid(Shade(cloth, -0.45f)));
        r.Polygon({{-14, 5}, {14, 5}, {0, 19}}, Paint::Solid(cloth));
        for (const Vec2 d : {Vec2{-6, 8}, Vec2{5, 8}, Vec2{0, 13}}) {
            r.Circle(d.x, d.y, 1.3f, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
        }
        return;
    }
    const bool golden = look.tier >= 4;
    const Color band = golden ? Hex(look.tier >= 6 ? 0x6A1B9A : 0xC0392B)
                              : Hex(look.variant % 2 == 0 ? 0xD64545 : 0x3A7BD5);
    r.RoundRect(-16, 3, 32, 7, 3.5f, Paint::Solid(Shade(band, -0.45f)));
    r.RoundRect(-15, 3.8f, 30, 5.4f, 2.7f, Paint::Solid(band));
    if (golden) {
        r.RoundRectStroke(-15, 3.8f, 30, 5.4f, 2.7f, 0.9f, Paint::Solid(Gold));
        // A cut gem on a gold setting.
        r.Circle(0, 12, 5, Paint::Solid(GoldDark));
        r.Circle(0, 12, 4.2f, Paint::Solid(Gold));
        const Color gem = Hex(look.tier >= 6 ? 0x4FC3F7 : 0xE91E63);
        r.Polygon({{0, 8.6f}, {3, 12}, {0, 15.4f}, {-3, 12}}, Paint::Solid(gem));
        r.Polygon({{0, 8.6f}, {1.5f, 12}, {0, 12}, {-1.5f, 12}}, Paint::Solid(Shade(gem, 0.5f)));
    } else {
        r.Circle(0, 12.5f, 4.2f, Paint::Solid(GoldDark));
        r.Circle(0, 12.5f, 3.4f, Paint::Solid(Hex(0xF2C94C)));
        r.Circle(-1, 11.5f, 1, Paint::Solid(Hex(0xFFFFFF, 0.8f)));
    }
}

void DrawHead(Raster& r, const Look& look) {
    r.Ellipse(0, -12, 29.5f, 25.5f, Paint::Solid(look.outline));
    r.Ellipse(0, -12, 28, 24, FurPaint(look, {-10, -24}, 40));
    r.ClipEllipse(0, -12, 28, 24);
    const bool patch =
        (look.tier == 1 && look.variant % 2 == 1) || (look.tier == 0 && look.variant == 4);
    if (patch) {
        r.Ellipse(-11, -15, 9, 8, Paint::Solid(look.accent), -15);
    }
    if (look.tier >= 2) {
        // A pale blaze down the forehead.
        r.Ellipse(0, -24, 5, 13, Paint::Solid(WithAlpha(look.belly, 0.9f)));
    }
    r.ClearClip();
    if (look.tier >= 6) {
        r.Star(0, -27, 5.5f, 2.4f, 5, Paint::Solid(GoldDark));
        r.Star(0, -27, 4.5f, 1.9f, 5, Paint::Solid(Gold));
    }
    // Muzzle, eyes, nose, mouth, cheeks.
    r.Ellipse(0, -1, 15.5f, 11, Paint::Solid(Shade(look.belly, -0.08f)));
    r.Ellipse(0, -1.6f, 14.5f, 10, Paint::Solid(look.belly));
    for (const float s : {-1.0f, 1.0f}) {
        r.Ellipse(s * 11, -13, 4.3f, 5.2f, Paint::Solid(Ink));
        r.Circle(s * 11 - 1.4f, -15, 1.7f, Paint::Solid(Hex(0xFFFFFF)));
        r.Circle(s * 11 + 1.3f, -11.3f, 0.8f, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
        r.Ellipse(s * 18.5f, -3, 4.6f, 2.8f, Paint::Solid(WithAlpha(Pink, 0.45f)));
    }
    r.Ellipse(0, -5.8f, 5.6f, 3.9f, Paint::Solid(Ink));
    r.Ellipse(-1.6f, -7.1f, 1.9f, 1.0f, Paint::Solid(Hex(0xFFFFFF, 0.7f)));
    const Paint ink = Paint::Solid(Ink);
    r.Line({0, -3}, {0, -0.8f}, 1.2f, ink);
    if (look.variant % 2 == 0) {
        r.Ellipse(0, 2.6f, 2.4f, 3.2f, Paint::Solid(Hex(0xF0607A)));
    }
    r.Polyline({{-4.5f, -1.2f}, {-2.2f, 0.6f}, {0, -0.8f}, {2.2f, 0.6f}, {4.5f, -1.2f}}, 1.2f, ink);
}

void DrawHeadwear(Raster& r, const Look& look) {
    if (look.tier == 6) {
        // A small silver tiara.
        const Paint edge = Paint::Solid(Hex(0x5C6B82));
        r.Polygon({{-11, -33}, {-9, -41}, {-4, -37}, {0, -45}, {4, -37}, {9, -41}, {11, -33}},
                  edge);
        r.Polygon({{-9.5f, -33.8f},
                   {-8.4f, -39.4f},
                   {-3.6f, -35.6f},
                   {0, -42.8f},
                   {3.6f, -35.6f},
                   {8.4f, -39.4f},
                   {9.5f, -33.8f}},
                  Paint::Linear(Hex(0xFFFFFF), Hex(0xAEB9CC), {0, -43}, {0, -33}));
        r.Circle(0, -37, 1.8f, Paint::Solid(Hex(0x4FC3F7)));
    } else if (look.tier == 7) {
        // The gold crown with three gems.
        r.Polygon({{-15, -31}, {-17, -50}, {-8, -41}, {0, -54}, {8, -41}, {17, -50}, {15, -31}},
                  Paint::Solid(GoldDark));
        r.Polygon({{-13.5f, -32.2f},
                   {-15, -47},
                   {-7.6f, -39.4f},
                   {0, -51.5f},
                   {7.6f, -39.4f},
                   {15, -47},
                   {13.5f, -32.2f}},
                  Paint::Linear(Hex(0xFFF3A0), Hex(0xF0A800), {0, -52}, {0, -32}));
        r.RoundRect(-14, -35.5f, 28, 4.5f, 2, Paint::Solid(Hex(0xE0A000)));
        r.Circle(-8, -33.3f, 1.6f, Paint::Solid(Hex(0x4FC3F7)));
        r.Circle(0, -33.3f, 2, Paint::Solid(Hex(0xE91E63)));
        r.Circle(8, -33.3f, 1.6f, Paint::Solid(Hex(0x66BB6A)));
        for (const Vec2 tip : {Vec2{-15, -47}, Vec2{0, -51.5f}, Vec2{15, -47}}) {
            r.Circle(tip.x, tip.y, 2, Paint::Solid(Hex(0xFFF8E1)));
        }
    }
}

void DrawSparkles(Raster& r, const Look& look) {
    if (look.tier < 4) {
        return;
    }
    static constexpr Vec2 Spots[6] = {{36, -32},  {-36, -20}, {40, 10},
                                      {-30, -42}, {30, -46},  {-42, 8}};
    const int count = std::min(6, (look.tier - 3) * 2 - (look.tier == 7 ? 2 : 0));
    for (int i = 0; i < count; ++i) {
        const float size = i % 2 == 0 ? 5.5f : 4;
        r.Twinkle(Spots[i].x, Spots[i].y, size + 1, Paint::Solid(WithAlpha(GoldDark, 0.5f)));
        r.Twinkle(Spots[i].x, Spots[i].y, size, Paint::Solid(i % 2 == 0 ? Hex(0xFFFFFF) : Gold));
    }
}

void DrawBadge(Raster& r, const Look& look) {
    const Color tint = Hex(TierColours[look.tier]);
    const float x = -37, y = 37;
    r.Circle(x, y, 11.5f, Paint::Solid(Hex(0x2B2B3A)));
    r.Circle(x, y, 10,
             Paint::Linear(Shade(tint, 0.35f), Shade(tint, -0.25f), {x, y - 10}, {x, y + 10}));
    if (look.tier >= 6) {
        r.Ring(x, y, 10.2f, 1.6f, Paint::Solid(look.tier == 7 ? Hex(0xFFF3A0) : Gold));
    }
    r.Number(look.level, x, y + 0.2f, 9, 2.4f, Paint::Solid(Hex(0x2B2B3A, 0.6f)));
    r.Number(look.level, x, y - 0.3f, 9, 2.0f, Paint::Solid(Hex(0xFFFFFF)));
}

}  // namespace

engine::Image DrawDog(int level, int size) {
    level = std::clamp(level, 1, DogLevels);
    const Look look = LookFor(level);
    engine::Image image(size, size, 0);
    Raster r(image);
    const float unit = float(size) / 100.0f;
    const float cx = float(size) / 2, cy = float(size) * 0.5f;

    // Glow, sparkles and badge keep the sprite's full size; the dog itself grows with its level.
    r.SetTransform(cx, cy, unit);
    if (look.tier >= 5) {
        DrawAura(r, look);
    }
    r.Ellipse(0, 45, 30, 5.5f, Paint::Solid(Hex(0x000000, 0.22f)));

    r.SetTransform(cx, cy + (1.0f - look.growth) * 40.0f * unit, unit * look.growth);
    DrawTail(r, look);
    DrawBody(r, look);
    DrawNeckwear(r, look);
    DrawEar(r, look, -1, false);
    DrawEar(r, look, 1, false);
    DrawHead(r, look);
    DrawEar(r, look, -1, true);
    DrawEar(r, look, 1, true);
    DrawHeadwear(r, look);

    r.SetTransform(cx, cy, unit);
    DrawSparkles(r, look);
    DrawBadge(r, look);
    return image;
}

}  // namespace content
