/*
 * Draws the board, track, effect, currency, badge, booster and window pictures in code and
 * registers each as a recipe: a sprite name, a pixel size and a lambda that paints on a Pen.
 * AddIconSprites is the only entry point; its lambdas draw simple pictures directly and call the
 * helpers above it for shapes that several sprites share. Helpers and lambdas keep no changing
 * state, so a recipe does not depend on another having been drawn. Within a picture the order of
 * calls is the depth: later shapes cover earlier ones, so dark edges come first and shines last.
 */
#include "scene/content/IconArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "scene/content/Pen.h"

namespace content {

namespace {

constexpr float Pi = 3.14159265f;
const Color Ink = Hex(0x2B2B3A);
const Color White = Hex(0xFFFFFF);
const Color Gold = Hex(0xFFD54A);
const Color GoldDark = Hex(0xB8860B);

// Pictures in design units: 100 across the shorter side of the image.
constexpr auto& Add = AddPenSprite;

// All parts scale with rad, and the gradient's ends are computed from the centre, so a coin is lit
// from above wherever it stands. The lowest disc sits 8% of rad further down and shows as the
// coin's thickness: with cy = 48 and rad = 44 the coin reaches down to about 95.5, so a caller
// must leave that much room below.
void Coin(Pen& pen, float cx, float cy, float rad) {
    pen.Circle(cx, cy + rad * 0.08f, rad, Paint::Solid(Hex(0x9A6A00)));
    pen.Circle(cx, cy, rad, Paint::Solid(GoldDark));
    pen.Circle(cx, cy, rad * 0.88f,
               Paint::Linear(Hex(0xFFF1A6), Hex(0xF2A900), {cx, cy - rad}, {cx, cy + rad}));
    pen.Ring(cx, cy, rad * 0.68f, rad * 0.08f, Paint::Solid(Hex(0xD99A00)));
    pen.Star(cx, cy, rad * 0.45f, rad * 0.2f, 5, Paint::Solid(Hex(0xE8A200)));
    pen.Ellipse(cx - rad * 0.35f, cy - rad * 0.45f, rad * 0.25f, rad * 0.12f,
                Paint::Solid(WithAlpha(White, 0.7f)), -30);
}

// Here s is half the gem's width, not its height: the stone runs from 0.8 s above cy to s below
// it. With cy = 50 and s = 44 that is about 14.8 to 94, so the gem hangs slightly low around its
// centre.
void Gem(Pen& pen, float cx, float cy, float s, Color c) {
    const std::vector<Vec2> outer = {{cx - s, cy - s * 0.35f},
                                     {cx - s * 0.55f, cy - s * 0.8f},
                                     {cx + s * 0.55f, cy - s * 0.8f},
                                     {cx + s, cy - s * 0.35f},
                                     {cx, cy + s}};
    pen.Polygon(outer, Paint::Solid(Shade(c, -0.5f)));
    // The same outline drawn a little smaller, which leaves the dark polygon beneath visible as an
    // even-looking rim. The facets below reuse its corner at 0.86 s and its tip at 0.84 s; change
    // them together or the facets spill over the rim.
    pen.Polygon({{cx - s * 0.86f, cy - s * 0.33f},
                 {cx - s * 0.5f, cy - s * 0.7f},
                 {cx + s * 0.5f, cy - s * 0.7f},
                 {cx + s * 0.86f, cy - s * 0.33f},
                 {cx, cy + s * 0.84f}},
                Paint::Linear(Shade(c, 0.35f), Shade(c, -0.15f), {cx, cy - s}, {cx, cy + s}));
    // The two facets are translucent so that the body's gradient still shows through. They share
    // the edge at 0.15 s above cy, and must come after the body to be seen.
    pen.Polygon({{cx - s * 0.86f, cy - s * 0.33f},
                 {cx + s * 0.86f, cy - s * 0.33f},
                 {cx + s * 0.4f, cy - s * 0.15f},
                 {cx - s * 0.4f, cy - s * 0.15f}},
                Paint::Solid(WithAlpha(White, 0.35f)));
    pen.Polygon(
        {{cx - s * 0.4f, cy - s * 0.15f}, {cx + s * 0.4f, cy - s * 0.15f}, {cx, cy + s * 0.84f}},
        Paint::Solid(WithAlpha(Shade(c, 0.2f), 0.6f)));
    pen.Twinkle(cx - s * 0.45f, cy - s * 0.5f, s * 0.22f, Paint::Solid(White));
}

// The paint is passed whole, so one paw serves as a solid badge or a faint watermark. The size s
// is not a radius: the outer toes reach about 0.6 s to each side, so s = 52 on a sprite of 100
// units spans roughly 31 units either way and stays inside a disc of radius 44.
void Paw(Pen& pen, float cx, float cy, float s, const Paint& p) {
    pen.Ellipse(cx, cy + s * 0.25f, s * 0.42f, s * 0.34f, p);
    pen.Ellipse(cx - s * 0.45f, cy - s * 0.15f, s * 0.15f, s * 0.2f, p, -20);
    pen.Ellipse(cx - s * 0.17f, cy - s * 0.38f, s * 0.15f, s * 0.2f, p, -5);
    pen.Ellipse(cx + s * 0.17f, cy - s * 0.38f, s * 0.15f, s * 0.2f, p, 5);
    pen.Ellipse(cx + s * 0.45f, cy - s * 0.15f, s * 0.15f, s * 0.2f, p, 20);
}

// Paints from back to front: canopy and cords, then the glow, the body and the lid. The body's
// lower edge stays at 96 in every variant, and for a given parachute setting its upper edge does
// not depend on open, so swapping the shut picture for the open one leaves the box standing still.
void GiftBox(Pen& pen, Color body, Color ribbon, bool open, bool parachute) {
    if (parachute) {
        pen.Ellipse(50, 26, 42, 24, Paint::Solid(Shade(Hex(0xFFFFFF), -0.2f)));
        pen.Polygon({{8, 26}, {92, 26}, {92, 30}, {8, 30}}, Paint::Solid(Hex(0, 0)));
        // Four panels centred at x = 20, 40, 60 and 80 alternate white and red. Their half width
        // of 10.5 is slightly more than half the spacing of 20, so neighbours overlap by one unit
        // and no gap opens between them.
        for (int i = 0; i < 4; ++i) {
            const float x0 = 10 + float(i) * 20;
            pen.Ellipse(x0 + 10, 24, 10.5f, 20, Paint::Solid(i % 2 ? Hex(0xF25C54) : White));
        }
        // The cords end at y = 58, which is the value of top below when there is a parachute.
        // Moving one without the other would leave the cords hanging short of the box or running
        // down behind it.
        pen.Line({12, 30}, {30, 58}, 1.2f, Paint::Solid(Ink));
        pen.Line({88, 30}, {70, 58}, 1.2f, Paint::Solid(Ink));
        pen.Line({50, 34}, {50, 58}, 1.2f, Paint::Solid(Ink));
    }
    // The box starts lower under a canopy to make room for it. Body heights are taken from this
    // value, 96 - 58 = 38 units instead of 96 - 40 = 56, so the box gets shorter rather than
    // sliding down.
    const float top = parachute ? 58 : 40;
    if (open) {
        // The glow is centred on the box's rim and fades to nothing at its own radius, so it has
        // no visible edge. It is drawn before the body, which hides the lower half and makes the
        // light seem to come from inside.
        pen.Circle(50, top, 34,
                   Paint::Radial(WithAlpha(Gold, 0.9f), WithAlpha(Gold, 0), {50, top}, 34));
        for (int i = 0; i < 5; ++i) {
            // Angles fan out around straight up, since y grows downwards and -Pi / 2 therefore
            // points to the top. For i = 2 the twinkle sits 26 units directly above the rim; i = 0
            // and i = 4 lean 0.9 radians to either side.
            const float a = -Pi / 2 + (float(i) - 2) * 0.45f;
            pen.Twinkle(50 + std::cos(a) * 26, top + std::sin(a) * 26, 5, Paint::Solid(White));
        }
    }
    pen.RoundRect(16, top, 68, 96 - top, 6, Paint::Solid(Shade(body, -0.5f)));
    // Starts two units below the dark shape and ends at 94, two units above its bottom, whatever
    // top is: (top + 2) + (92 - top) = 94. The ribbon uses the same two expressions to stay flush
    // with this face.
    pen.RoundRect(18, top + 2, 64, 92 - top, 5,
                  Paint::Linear(Shade(body, 0.2f), Shade(body, -0.15f), {0, top}, {0, 96}));
    pen.RoundRect(44, top + 2, 12, 92 - top, 1, Paint::Solid(ribbon));
    // Without a parachute the shut lid starts at 30 and, being 14 high, ends at 44, covering the
    // first four units of the body so no seam shows. An open lid is lifted ten units further, to
    // 20.
    const float lidY = open ? top - 20 : top - 10;
    const float tilt = open ? -14 : 0;
    if (open) {
        // The slant of the open lid is written into the corner points: its right end is 18 units
        // higher than its left. The face and the ribbon piece repeat roughly the same slope, so
        // all three polygons have to be changed together.
        pen.Polygon({{10, lidY + 2}, {86, lidY - 16}, {89, lidY - 2}, {13, lidY + 16}},
                    Paint::Solid(Shade(body, -0.5f)));
        pen.Polygon({{12, lidY + 3}, {85, lidY - 14}, {87, lidY - 3}, {14, lidY + 14}},
                    Paint::Solid(Shade(body, 0.1f)));
        pen.Polygon({{44, lidY - 6}, {56, lidY - 9}, {58, lidY + 1}, {46, lidY + 4}},
                    Paint::Solid(ribbon));
    } else {
        pen.RoundRect(12, lidY, 76, 14, 4, Paint::Solid(Shade(body, -0.5f)));
        pen.RoundRect(13.5f, lidY + 1.5f, 73, 11, 3, Paint::Solid(Shade(body, 0.1f)));
        pen.RoundRect(44, lidY + 1.5f, 12, 11, 1, Paint::Solid(ribbon));
        // Two mirrored loops make the bow, and the darker knot goes on last to cover the place
        // where they meet.
        pen.Ellipse(40, lidY - 4, 9, 6, Paint::Solid(ribbon), 25);
        pen.Ellipse(60, lidY - 4, 9, 6, Paint::Solid(ribbon), -25);
        pen.Circle(50, lidY - 1, 4, Paint::Solid(Shade(ribbon, -0.2f)));
    }
    (void)tilt;
}

// Takes its size in design units and fills it from the corner at 0, 0. The face ends five units
// above the bottom, which leaves the darker base showing as a lip: for h = 100 the face covers 0
// to 95 and the base 3 to 100. Corners and gloss scale with h alone, so wide buttons keep the same
// rounding.
void Button(Pen& pen, float w, float h, Color c) {
    pen.RoundRect(0, 3, w, h - 3, h * 0.35f, Paint::Solid(Shade(c, -0.45f)));
    pen.RoundRect(0, 0, w, h - 5, h * 0.35f,
                  Paint::Linear(Shade(c, 0.25f), Shade(c, -0.1f), {0, 0}, {0, h}));
    pen.RoundRect(h * 0.2f, h * 0.08f, w - h * 0.4f, h * 0.3f, h * 0.15f,
                  Paint::Solid(WithAlpha(White, 0.3f)));
}

// The knob on top reaches 1.3 rad above the centre, so the clock needs more room above than below.
// The knob is drawn first and dips slightly under the rim. Stacked discs make the bands: c remains
// visible only between 0.7 and 0.86 of rad.
void Clock(Pen& pen, float cx, float cy, float rad, Color c) {
    pen.RoundRect(cx - rad * 0.2f, cy - rad * 1.3f, rad * 0.4f, rad * 0.35f, 2, Paint::Solid(Ink));
    pen.Circle(cx, cy, rad, Paint::Solid(Ink));
    pen.Circle(cx, cy, rad * 0.86f, Paint::Solid(c));
    pen.Circle(cx, cy, rad * 0.7f, Paint::Solid(White));
    pen.Line({cx, cy}, {cx, cy - rad * 0.5f}, rad * 0.1f, Paint::Solid(Ink));
    pen.Line({cx, cy}, {cx + rad * 0.35f, cy + rad * 0.1f}, rad * 0.1f, Paint::Solid(Ink));
}

void Bolt(Pen& pen, float cx, float cy, float s, Color c) {
    const std::vector<Vec2> p = {{cx + s * 0.15f, cy - s},         {cx - s * 0.55f, cy + s * 0.12f},
                                 {cx - s * 0.05f, cy + s * 0.12f}, {cx - s * 0.2f, cy + s},
                                 {cx + s * 0.55f, cy - s * 0.2f},  {cx + s * 0.05f, cy - s * 0.2f}};
    // The shadow is a copy of the outline moved down by 8% of s; p itself has to stay unmoved for
    // the bright bolt drawn over it.
    std::vector<Vec2> shadow = p;
    for (Vec2& v : shadow) {
        v.y += s * 0.08f;
    }
    pen.Polygon(shadow, Paint::Solid(Shade(c, -0.5f)));
    pen.Polygon(p, Paint::Linear(Shade(c, 0.4f), c, {cx, cy - s}, {cx, cy + s}));
}

// The two bands start 40 units above cy and spread towards it. Medal passes cy = 52, so they run
// from 12 to 52 while its disc begins at 30: the disc must be drawn afterwards to cover their
// slanted ends.
void Ribbon(Pen& pen, float cx, float cy, Color c) {
    pen.Polygon({{cx - 14, cy - 40}, {cx - 2, cy - 40}, {cx - 6, cy}, {cx - 20, cy - 8}},
                Paint::Solid(Hex(0x2F80ED)));
    pen.Polygon({{cx + 2, cy - 40}, {cx + 14, cy - 40}, {cx + 20, cy - 8}, {cx + 6, cy}},
                Paint::Solid(Hex(0xE84A5F)));
}

// The rank must be 1 to 3, because rank - 1 indexes the colour table directly.
void Medal(Pen& pen, int rank) {
    static const std::uint32_t Colours[3] = {0xFFC83D, 0xC9D3E0, 0xD98C4A};
    const Color c = Hex(Colours[rank - 1]);
    Ribbon(pen, 50, 52, c);
    pen.Circle(50, 62, 32, Paint::Solid(Shade(c, -0.5f)));
    pen.Circle(50, 61, 29, Paint::Linear(Shade(c, 0.45f), Shade(c, -0.15f), {50, 32}, {50, 90}));
    pen.Ring(50, 61, 22, 2.5f, Paint::Solid(Shade(c, -0.25f)));
    // The digit is drawn twice: a heavier dark one a unit lower, then the white one, which keeps a
    // dark edge and stays legible on the pale silver.
    pen.Number(rank, 50, 61, 24, 6, Paint::Solid(Shade(c, -0.5f)));
    pen.Number(rank, 50, 60, 24, 4.5f, Paint::Solid(White));
}

// Here n must be 1 to 10, as it picks the colour by n - 1. A badge's number also decides its
// decoration: one more star for every second badge, and a gold star on the shield's top point from
// 8 on.
void Badge(Pen& pen, int n) {
    // Achievement badges climb from bronze through silver and gold to jewels.
    static const std::uint32_t Colours[10] = {0xC98A5A, 0xB0B8C8, 0xF2C94C, 0x6FCF97, 0x56CCF2,
                                              0x2F80ED, 0x9B51E0, 0xEB5757, 0xF2994A, 0xFFD54A};
    const Color c = Hex(Colours[n - 1]);
    const std::vector<Vec2> shield = {{50, 4}, {90, 18}, {86, 60}, {50, 96}, {14, 60}, {10, 18}};
    pen.Polygon(shield, Paint::Solid(Shade(c, -0.55f)));
    pen.Polygon({{50, 10}, {84, 22}, {80, 58}, {50, 89}, {20, 58}, {16, 22}},
                Paint::Linear(Shade(c, 0.4f), Shade(c, -0.15f), {50, 10}, {50, 90}));
    // Integer division rounds the halves up: badges 1 and 2 get one star, 3 and 4 get two, 9 and
    // 10 get five.
    const int stars = (n + 1) / 2;
    for (int i = 0; i < stars; ++i) {
        // Centres the row on x = 50 for odd and even counts alike. Three stars stand at 37, 50 and
        // 63; two stand at 43.5 and 56.5.
        const float x = 50 + (float(i) - float(stars - 1) / 2) * 13;
        pen.Star(x, 28, 6, 2.6f, 5, Paint::Solid(White));
    }
    pen.Number(n, 50, 58, 24, 5, Paint::Solid(White));
    if (n >= 8) {
        pen.Star(50, 5, 7, 3, 5, Paint::Solid(Gold));
    }
}

void Tag(Pen& pen, int level) {
    const Color c = Hex(0xF25C54);
    pen.Polygon({{30, 10}, {90, 10}, {90, 70}, {30, 70}, {8, 40}}, Paint::Solid(Shade(c, -0.5f)));
    pen.Polygon({{32, 14}, {86, 14}, {86, 66}, {32, 66}, {13, 40}},
                Paint::Linear(Shade(c, 0.3f), c, {50, 14}, {50, 66}));
    pen.Circle(28, 40, 5, Paint::Solid(White));
    // A percent sign.
    pen.Ring(48, 30, 6, 3, Paint::Solid(White));
    pen.Ring(72, 52, 6, 3, Paint::Solid(White));
    pen.Line({74, 24}, {46, 58}, 3.5f, Paint::Solid(White));
    // Levels count from 0, so the row shows level + 1 stars and even the lowest level has one. The
    // cap of six keeps the row inside the picture: the sixth star is centred at 89.5, and a
    // seventh would be at 105, beyond the 100 units.
    for (int i = 0; i <= level && i < 6; ++i) {
        pen.Star(12 + float(i) * 15.5f, 86, 6, 2.6f, 5, Paint::Solid(Gold));
    }
}

void Shoe(Pen& pen, int level) {
    const Color c = Hex(0x2D9CDB);
    // Three speed streaks behind the heel, each ending four units earlier than the one above: at x
    // = 26, 22 and 18. They come before the shoe so that it always lies over them.
    for (int i = 0; i < 3; ++i) {
        pen.Line({6, 28 + float(i) * 12}, {26 - float(i) * 4, 28 + float(i) * 12}, 4,
                 Paint::Solid(WithAlpha(Hex(0x56CCF2), 0.8f)));
    }
    pen.Polygon({{30, 20}, {52, 20}, {56, 42}, {90, 54}, {92, 70}, {28, 70}},
                Paint::Solid(Shade(c, -0.5f)));
    pen.Polygon({{33, 24}, {49, 24}, {53, 45}, {87, 56}, {88, 64}, {31, 64}},
                Paint::Linear(Shade(c, 0.3f), c, {50, 20}, {50, 64}));
    pen.RoundRect(28, 64, 66, 8, 4, Paint::Solid(White));
    pen.Line({40, 36}, {50, 36}, 2.5f, Paint::Solid(White));
    pen.Line({42, 44}, {54, 46}, 2.5f, Paint::Solid(White));
    // The same level + 1 row as on the discount tag, two units lower.
    for (int i = 0; i <= level && i < 6; ++i) {
        pen.Star(12 + float(i) * 15.5f, 88, 6, 2.6f, 5, Paint::Solid(Gold));
    }
}

// The count may be 0 to 7, the length of the place table; 0 draws nothing.
void CoinPile(Pen& pen, int count) {
    static const Vec2 Places[7] = {{50, 62}, {30, 70}, {70, 70}, {40, 45},
                                   {62, 45}, {22, 48}, {78, 50}};
    // Runs backwards so that the first place, the middle of the front, is painted last and lies on
    // top. With a count of 3 the side coins at places 2 and 1 come first and the centre coin
    // covers their inner edges. New places for larger piles therefore belong at the end of the
    // table.
    for (int i = count - 1; i >= 0; --i) {
        Coin(pen, Places[i].x, Places[i].y, 20);
    }
}

// Takes 1 to 6 gems, the size of the place table. From four gems on a blue halo is laid behind
// them, and a single gem is drawn at 30 instead of 18 so that the smallest pack does not look
// empty.
void DiamondPack(Pen& pen, int gems) {
    static const Vec2 Places[6] = {{50, 56}, {30, 62}, {70, 62}, {40, 38}, {62, 38}, {50, 72}};
    if (gems >= 4) {
        pen.Circle(50, 54, 46, Paint::Radial(Hex(0x8FD3FF, 0.7f), Hex(0x8FD3FF, 0), {50, 54}, 46));
    }
    for (int i = gems - 1; i >= 0; --i) {
        Gem(pen, Places[i].x, Places[i].y, gems == 1 ? 30 : 18, Hex(0x4FC3F7));
    }
}

}  // namespace

// The shorter side of a picture is 100 units, so the longer side follows from the pixel size: 240
// by 96 gives 250 by 100, and 256 by 32 gives 800 by 100. Changing a sprite's proportions means
// changing the coordinates in its lambda as well; changing both sides by the same factor does not.
void AddIconSprites(std::vector<SpriteRecipe>& out) {
    // The board.
    Add(out, "Sprites/Block", 128, 128, [](Pen& pen) {
        // The green base reaches down to 98 and the cream face only to 92, which leaves a six unit
        // edge that gives the tile its height.
        pen.RoundRect(4, 8, 92, 90, 16, Paint::Solid(Hex(0x6B8E4E)));
        pen.RoundRect(4, 4, 92, 88, 16,
                      Paint::Linear(Hex(0xF4E3C1), Hex(0xE2C998), {0, 4}, {0, 92}));
        pen.RoundRectStroke(10, 10, 80, 76, 11, 2, Paint::Solid(Hex(0xFFF6E0, 0.8f)));
        Paw(pen, 50, 48, 26, Paint::Solid(Hex(0xD8BC88, 0.6f)));
    });
    Add(out, "Sprites/BlockHighlight", 128, 128, [](Pen& pen) {
        // A wide translucent band with a narrower solid one over it makes a glowing frame. The
        // middle is left unpainted, so whatever the highlight is laid over stays visible.
        pen.RoundRectStroke(4, 4, 92, 92, 16, 9, Paint::Solid(Hex(0xFFE066, 0.45f)));
        pen.RoundRectStroke(5, 5, 90, 90, 15, 4, Paint::Solid(Hex(0xFFD000)));
    });
    Add(out, "Sprites/BlockFloorIdle", 128, 128, [](Pen& pen) {
        pen.Ellipse(50, 60, 40, 26, Paint::Radial(Hex(0x9BE07A), Hex(0x6DBE4B), {50, 52}, 40));
        pen.Ring(50, 60, 38, 2, Paint::Solid(Hex(0xFFFFFF, 0.5f)));
    });
    Add(out, "Sprites/BlockFloorRun", 128, 128, [](Pen& pen) {
        pen.Ellipse(50, 60, 40, 26, Paint::Radial(Hex(0xFFD27A), Hex(0xF2994A), {50, 52}, 40));
        for (int i = 0; i < 3; ++i) {
            const float x = 30 + float(i) * 20;
            pen.Polygon({{x - 6, 50}, {x + 6, 60}, {x - 6, 70}},
                        Paint::Solid(Hex(0xFFFFFF, 0.85f)));
        }
    });
    Add(out, "Sprites/box", 128, 128,
        [](Pen& pen) { GiftBox(pen, Hex(0xE84A5F), Hex(0xFFD54A), false, false); });
    Add(out, "Sprites/box_open", 128, 128,
        [](Pen& pen) { GiftBox(pen, Hex(0xE84A5F), Hex(0xFFD54A), true, false); });
    // The air-dropped box is taller than the reward box: 160 pixels at 1.28 pixels a unit make 125
    // units, with the canopy taking the upper part.
    Add(out, "Sprites/box_normal", 128, 160,
        [](Pen& pen) { GiftBox(pen, Hex(0x2D9CDB), Hex(0xFFFFFF), false, true); });
    Add(out, "Sprites/box_normal_open", 128, 160,
        [](Pen& pen) { GiftBox(pen, Hex(0x2D9CDB), Hex(0xFFFFFF), true, true); });
    Add(out, "Sprites/Balloon", 128, 192, [](Pen& pen) {
        // The string begins at y = 92, just inside the balloon, whose lower edge is at 94. Drawing
        // it first hides that end.
        pen.Polyline({{50, 92}, {46, 110}, {54, 126}, {50, 142}}, 1.2f, Paint::Solid(Ink));
        pen.Ellipse(50, 48, 40, 46, Paint::Solid(Hex(0xA3203A)));
        // The gradient's centre is moved up and to the left, close to the shine drawn below, so
        // both suggest the same light.
        pen.Ellipse(50, 47, 38, 44, Paint::Radial(Hex(0xFF8A9A), Hex(0xE0344F), {36, 28}, 60));
        pen.Polygon({{44, 96}, {56, 96}, {50, 89}}, Paint::Solid(Hex(0xA3203A)));
        pen.Ellipse(34, 26, 8, 13, Paint::Solid(Hex(0xFFFFFF, 0.55f)), 25);
        pen.Star(50, 50, 14, 6, 5, Paint::Solid(Hex(0xFFE066)));
        pen.RoundRect(38, 140, 24, 18, 3, Paint::Solid(Hex(0x8B5A2B)));
        pen.RoundRect(40, 142, 20, 5, 2, Paint::Solid(Hex(0xC68A4A)));
    });
    // The track and its furniture.
    Add(out, "Sprites/Track", 256, 64, [](Pen& pen) {
        pen.RoundRect(0, 0, 400, 100, 20, Paint::Solid(Hex(0xC77B4A)));
        pen.RoundRect(0, 8, 400, 84, 16,
                      Paint::Linear(Hex(0xE89A63), Hex(0xD9844E), {0, 8}, {0, 92}));
        for (int i = 0; i < 8; ++i) {
            // Eight dashes of 28 units repeat every 50, leaving gaps of 22. The last ends at 388,
            // so 12 units remain at the right and 10 at the left: together again 22, which keeps
            // the rhythm when track pictures are laid end to end.
            pen.RoundRect(10 + float(i) * 50, 46, 28, 8, 4, Paint::Solid(Hex(0xFFFFFF, 0.8f)));
        }
    });
    Add(out, "Sprites/TrackStart", 128, 128, [](Pen& pen) {
        pen.RoundRect(8, 20, 8, 76, 3, Paint::Solid(Hex(0x5C6B82)));
        pen.RoundRect(84, 20, 8, 76, 3, Paint::Solid(Hex(0x5C6B82)));
        pen.RoundRect(4, 10, 92, 24, 8, Paint::Solid(Hex(0x2D9CDB)));
        pen.Polygon({{42, 14}, {42, 30}, {60, 22}}, Paint::Solid(White));
    });
    Add(out, "Sprites/TrackFinish", 128, 128, [](Pen& pen) {
        pen.RoundRect(18, 10, 6, 86, 3, Paint::Solid(Hex(0x5C6B82)));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                pen.RoundRect(24 + float(x) * 10, 12 + float(y) * 10, 10, 10, 0,
                              Paint::Solid((x + y) % 2 ? Ink : White));
            }
        }
    });
    Add(out, "Sprites/PathMarker", 64, 64, [](Pen& pen) {
        pen.Circle(50, 50, 34, Paint::Solid(Hex(0xFFFFFF, 0.85f)));
        pen.Polygon({{38, 30}, {68, 50}, {38, 70}}, Paint::Solid(Hex(0xF2994A)));
    });
    Add(out, "Sprites/Trash", 128, 128, [](Pen& pen) {
        const Color c = Hex(0x6C7A89);
        pen.Polygon({{20, 30}, {80, 30}, {74, 96}, {26, 96}}, Paint::Solid(Shade(c, -0.45f)));
        pen.Polygon({{23, 32}, {77, 32}, {71.5f, 93}, {28.5f, 93}},
                    Paint::Linear(Shade(c, 0.35f), c, {0, 32}, {0, 93}));
        for (const float x : {38.0f, 50.0f, 62.0f}) {
            pen.Line({x, 42}, {x, 84}, 4, Paint::Solid(Shade(c, -0.25f)));
        }
        pen.RoundRect(12, 16, 76, 14, 5, Paint::Solid(Shade(c, -0.45f)));
        pen.RoundRect(14, 17.5f, 72, 10, 4, Paint::Solid(Shade(c, 0.3f)));
        pen.RoundRect(40, 7, 20, 10, 4, Paint::Solid(Shade(c, -0.45f)));
    });
    // Effects, white so that the renderer can tint them. The board's small ones are small
    // pictures; the windows show the same shapes large (up to the wheel's 630 pixels), so those
    // are drawn large too and only ever shrunk: a small picture grown shows its pixels as steps.
    const auto sparkle = [](Pen& pen) {
        pen.Twinkle(50, 50, 46, Paint::Radial(White, Hex(0xFFFFFF, 0.4f), {50, 50}, 46));
    };
    const auto puff = [](Pen& pen) {
        // Four overlapping translucent discs, each with a gradient around its own centre. Where
        // they overlap the white adds up, so the cloud is denser in the middle and thin at its
        // rim.
        for (const Vec2 c : {Vec2{38, 55}, Vec2{62, 55}, Vec2{50, 38}, Vec2{50, 62}}) {
            pen.Circle(c.x, c.y, 22,
                       Paint::Radial(Hex(0xFFFFFF, 0.95f), Hex(0xFFFFFF, 0.2f), c, 22));
        }
    };
    // These three lambdas draw in design units, so one lambda gives both the small and the large
    // sprite the same shape; only the size passed to Add differs.
    const auto star = [](Pen& pen) { pen.Star(50, 52, 46, 20, 5, Paint::Solid(White)); };
    Add(out, "Sprites/Fx/Sparkle", 64, 64, sparkle);
    Add(out, "Sprites/Fx/Puff", 64, 64, puff);
    Add(out, "Sprites/Fx/Star", 64, 64, star);
    Add(out, "Sprites/Fx/SparkleLarge", 384, 384, sparkle);
    Add(out, "Sprites/Fx/PuffLarge", 384, 384, puff);
    Add(out, "Sprites/Fx/StarLarge", 640, 640, star);
    Add(out, "Sprites/Fx/Trail", 64, 64, [](Pen& pen) {
        pen.Circle(50, 50, 48, Paint::Radial(White, Hex(0xFFFFFF, 0), {50, 50}, 48));
    });
    // Currencies and shop faces.
    Add(out, "Sprites/Icons/Coin", 96, 96, [](Pen& pen) { Coin(pen, 50, 48, 44); });
    Add(out, "Sprites/Icons/Diamond", 96, 96,
        [](Pen& pen) { Gem(pen, 50, 50, 44, Hex(0x4FC3F7)); });
    // The diamond gain effect shows the gem large: drawn at its size, not blown up.
    Add(out, "Sprites/Fx/DiamondBurst", 240, 240,
        [](Pen& pen) { Gem(pen, 50, 50, 44, Hex(0x4FC3F7)); });
    Add(out, "Sprites/Icons/PathCoin", 96, 96, [](Pen& pen) {
        // The darker disc lies four units lower than the next one and shows as the coin's
        // thickness, the same device as in the close button.
        pen.Circle(50, 52, 44, Paint::Solid(Hex(0x1E7A4A)));
        pen.Circle(50, 48, 44, Paint::Solid(Hex(0x27AE60)));
        pen.Circle(50, 48, 38, Paint::Linear(Hex(0x8EE6A8), Hex(0x2FBF71), {50, 10}, {50, 86}));
        Paw(pen, 50, 50, 40, Paint::Solid(White));
    });
    Add(out, "Sprites/BtnCoin", 240, 96, [](Pen& pen) { Button(pen, 250, 100, Hex(0x3CC46B)); });
    Add(out, "Sprites/BtnDiamond", 240, 96, [](Pen& pen) { Button(pen, 250, 100, Hex(0x9B51E0)); });
    Add(out, "Sprites/BtnFree", 240, 96, [](Pen& pen) { Button(pen, 250, 100, Hex(0xF2994A)); });
    Add(out, "Sprites/priceSps_0", 64, 64, [](Pen& pen) { Gem(pen, 50, 50, 42, Hex(0x4FC3F7)); });
    Add(out, "Sprites/priceSps_1", 64, 64, [](Pen& pen) { Coin(pen, 50, 50, 44); });
    Add(out, "Sprites/priceSps_2", 64, 64, [](Pen& pen) {
        pen.RoundRect(6, 18, 88, 64, 16, Paint::Solid(Hex(0xF25C54)));
        pen.Polygon({{40, 32}, {40, 68}, {68, 50}}, Paint::Solid(White));
    });
    Add(out, "Sprites/priceSps_3", 64, 64, [](Pen& pen) {
        // The shackle is a full ring whose lower edge is at 56 or below; the lock's body starts at
        // 40 and must follow it to hide that part. UI/Lock repeats these three shapes, so a change
        // to one lock belongs in both.
        pen.Ring(50, 38, 18, 9, Paint::Solid(Hex(0x8A94A6)));
        pen.RoundRect(20, 40, 60, 48, 10, Paint::Solid(Hex(0xF2C94C)));
        pen.Circle(50, 60, 7, Paint::Solid(Hex(0x8B6A14)));
    });
    Add(out, "Sprites/path_0", 48, 48, [](Pen& pen) {
        // The two path pictures share the same disc and paw and differ only in paint, so switching
        // from the faint one to the bright one moves nothing.
        pen.Circle(50, 50, 44, Paint::Solid(Hex(0x000000, 0.25f)));
        Paw(pen, 50, 52, 52, Paint::Solid(Hex(0xFFFFFF, 0.45f)));
    });
    Add(out, "Sprites/path_1", 48, 48, [](Pen& pen) {
        pen.Circle(50, 50, 44, Paint::Solid(Hex(0xF2994A)));
        Paw(pen, 50, 52, 52, Paint::Solid(White));
    });
    for (int rank = 1; rank <= 3; ++rank) {
        Add(out, "Sprites/medal" + std::to_string(rank), 96, 96,
            [rank](Pen& pen) { Medal(pen, rank); });
    }
    for (int n = 1; n <= 10; ++n) {
        Add(out, "Sprites/Badge/" + std::to_string(n), 96, 96, [n](Pen& pen) { Badge(pen, n); });
    }
    // The congratulation sheet: 4 h of coins, a day of coins, gift boxes, a rating star,
    // coins, speed.
    Add(out, "Sprites/Congratulation_0", 160, 160, [](Pen& pen) {
        CoinPile(pen, 3);
        Clock(pen, 76, 28, 16, Hex(0x2D9CDB));
    });
    Add(out, "Sprites/Congratulation_1", 160, 160, [](Pen& pen) {
        CoinPile(pen, 7);
        Clock(pen, 80, 24, 16, Hex(0xE84A5F));
    });
    Add(out, "Sprites/Congratulation_2", 160, 160, [](Pen& pen) {
        // Each box gets its own offset and a reduced scale, set before it is drawn because GiftBox
        // itself works in fixed coordinates. The second, red box comes last and lies in front
        // where the two meet.
        pen.SetTransform(0, 16, 0.9f);
        GiftBox(pen, Hex(0x2D9CDB), Hex(0xFFFFFF), false, false);
        pen.SetTransform(64, 48, 0.9f);
        GiftBox(pen, Hex(0xE84A5F), Hex(0xFFD54A), false, false);
    });
    Add(out, "Sprites/Congratulation_3", 160, 160, [](Pen& pen) {
        pen.Star(50, 52, 46, 20, 5, Paint::Solid(GoldDark));
        pen.Star(50, 50, 42, 18, 5, Paint::Linear(Hex(0xFFF1A6), Hex(0xF2A900), {50, 8}, {50, 92}));
    });
    Add(out, "Sprites/Congratulation_4", 160, 160, [](Pen& pen) { CoinPile(pen, 5); });
    Add(out, "Sprites/Congratulation_5", 160, 160, [](Pen& pen) {
        Clock(pen, 46, 54, 36, Hex(0x2D9CDB));
        Bolt(pen, 74, 42, 26, Hex(0xFFC83D));
    });
    // Diamond packs, 19 the smallest and 4 the largest.
    const std::pair<int, int> packs[] = {{19, 1}, {17, 2}, {16, 3}, {10, 4}, {18, 5}, {4, 6}};
    for (const auto& [item, gems] : packs) {
        Add(out, "Sprites/diamond_items_" + std::to_string(item), 128, 128,
            [gems = gems](Pen& pen) { DiamondPack(pen, gems); });
    }
    Add(out, "Sprites/reward_1", 96, 96, [](Pen& pen) { CoinPile(pen, 3); });
    for (int n = 1; n <= 3; ++n) {
        Add(out, "Sprites/tp" + std::to_string(n), 128, 128, [n](Pen& pen) {
            // The clock grows with n, to a radius of 29, 34 or 39. The largest still fits: its
            // left edge is at 44 - 39 = 5, and its knob reaches up to about 56 - 1.3 * 39 = 5.3.
            Clock(pen, 44, 56, 24 + float(n) * 5,
                  Hex(n == 1   ? 0x2D9CDB
                      : n == 2 ? 0x9B51E0
                               : 0xE84A5F));
            for (int i = 0; i < n; ++i) {
                // One bolt for each step of n, going down and to the left: 78, 30, then 72, 46,
                // then 66, 62. They are drawn over the clock's right side.
                Bolt(pen, 78 - float(i) * 6, 30 + float(i) * 16, 16, Hex(0xFFC83D));
            }
        });
    }
    Add(out, "Sprites/daily", 128, 128, [](Pen& pen) {
        pen.RoundRect(12, 16, 76, 76, 10, Paint::Solid(Hex(0x5C6B82)));
        pen.RoundRect(14, 18, 72, 70, 8, Paint::Solid(White));
        pen.RoundRect(14, 18, 72, 18, 8, Paint::Solid(Hex(0xE84A5F)));
        // The binding rings start above the page, at 8 against 16, and end at 26 within the red
        // header, so they appear to hold the sheet.
        pen.RoundRect(28, 8, 8, 18, 4, Paint::Solid(Hex(0x5C6B82)));
        pen.RoundRect(64, 8, 8, 18, 4, Paint::Solid(Hex(0x5C6B82)));
        pen.Polyline({{32, 60}, {45, 73}, {70, 46}}, 8, Paint::Solid(Hex(0x27AE60)));
    });
    // Six levels, 0 to 5, give one to six stars, exactly the range that Tag and Shoe have room
    // for.
    for (int level = 0; level < 6; ++level) {
        Add(out, "Sprites/Discount_" + std::to_string(level), 128, 128,
            [level](Pen& pen) { Tag(pen, level); });
        Add(out, "Sprites/Runaway_" + std::to_string(level), 128, 128,
            [level](Pen& pen) { Shoe(pen, level); });
    }
    // Window parts.
    // Windows show the panel up to 660 × 1000 pixels: drawn at 512 it grows by under two, so
    // its rounded corners do not show their pixels as steps.
    Add(out, "Sprites/UI/Panel", 512, 512, [](Pen& pen) {
        pen.RoundRect(2, 4, 96, 94, 10, Paint::Solid(Hex(0x8B5A2B)));
        pen.RoundRect(2, 2, 96, 93, 10,
                      Paint::Linear(Hex(0xFFF8E8), Hex(0xF6E7C8), {0, 2}, {0, 95}));
        pen.RoundRectStroke(5, 5, 90, 87, 8, 1.2f, Paint::Solid(Hex(0xE8D3A8)));
    });
    Add(out, "Sprites/UI/Close", 80, 80, [](Pen& pen) {
        pen.Circle(50, 52, 44, Paint::Solid(Hex(0xA3203A)));
        pen.Circle(50, 48, 44, Paint::Solid(Hex(0xF25C54)));
        // The cross is centred on y = 48, the centre of the bright disc, not on the darker disc
        // that forms its edge.
        pen.Line({32, 30}, {68, 66}, 11, Paint::Solid(White));
        pen.Line({68, 30}, {32, 66}, 11, Paint::Solid(White));
    });
    Add(out, "Sprites/UI/Lock", 64, 64, [](Pen& pen) {
        pen.Ring(50, 38, 18, 9, Paint::Solid(Hex(0x8A94A6)));
        pen.RoundRect(20, 40, 60, 48, 10, Paint::Solid(Hex(0xF2C94C)));
        pen.Circle(50, 60, 7, Paint::Solid(Hex(0x8B6A14)));
    });
    Add(out, "Sprites/UI/Tick", 64, 64, [](Pen& pen) {
        pen.Circle(50, 50, 44, Paint::Solid(Hex(0x27AE60)));
        pen.Polyline({{28, 52}, {44, 67}, {72, 36}}, 11, Paint::Solid(White));
    });
    // The corner radius of 50 is half the bar's height, which makes the ends full half circles.
    // BarFill uses the same outline, so at equal size it covers the bar exactly.
    Add(out, "Sprites/UI/Bar", 256, 32,
        [](Pen& pen) { pen.RoundRect(0, 0, 800, 100, 50, Paint::Solid(Hex(0x3D2E22, 0.55f))); });
    Add(out, "Sprites/UI/BarFill", 256, 32, [](Pen& pen) {
        pen.RoundRect(0, 0, 800, 100, 50,
                      Paint::Linear(Hex(0x9BE07A), Hex(0x3CC46B), {0, 0}, {0, 100}));
        pen.RoundRect(30, 12, 740, 28, 14, Paint::Solid(Hex(0xFFFFFF, 0.35f)));
    });
    Add(out, "Sprites/UI/Button", 240, 96, [](Pen& pen) { Button(pen, 250, 100, Hex(0x2D9CDB)); });
}

}  // namespace content
