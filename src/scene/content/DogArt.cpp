/*
 * Paints the picture of one dog with cairo from a row of numbers and flags that describes its
 * breed. DrawDog clamps the level, sets up the coordinates, lets DogPainter paint the animal, then
 * adds sparkles and the level badge over it. DogPainter works out colours and positions once in
 * its constructor, and Draw() paints from back to front, so the order of its calls decides what
 * covers what. Nearly every solid part goes through Part(), which shades a path, clips the marks
 * to it and outlines it, while Flat() adds the marks. The tier derived from the level picks the
 * glow, neckwear and headwear.
 */
#include "scene/content/DogArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/content/Pen.h"

namespace content {

namespace {

constexpr double Pi = 3.14159265358979;

// ---------------------------------------------------------------------------------------------
// What makes a breed: the set of its ears, the length of its muzzle, how long and how tall it
// stands, its tail and the marks on its coat. Each dog stands side on with its head turned to
// the player, a big round chibi head over a small body, so the silhouette tells the breed.

enum class Ears {
    Pointy,     // upright triangles (size says how tall)
    Tipped,     // upright with the tips folded forward (collie)
    Rose,       // small, folded back (pug, greyhound, bulldog)
    Button,     // a flap folded forward over the brow (terrier, schnauzer, boxer)
    Floppy,     // hanging beside the face
    Long,       // hanging below the chin (beagle, dachshund)
    Feathered,  // long and silky (spaniel, setter)
    Pompom,     // round fluffy puffs (poodle)
};

// Selects the points and widths of the tail in DrawTail(). The enum is scoped, so Tail::Pompom and
// Ears::Pompom can both exist and a row may combine either with something else.
enum class Tail { Curl, Up, Plume, Stub, Thin, Otter, Pompom, Fluffy };

// Marks on the face.
enum class Face { Plain, Blaze, Mask, BlazeMask, Husky, Patch, TanPoints, Urajiro, Saint, Spots };

// Marks on the body, any of these together.
enum BodyMark : unsigned {
    // These are bits, joined with | in a row's body column. Spots here marks the body, while
    // Face::Spots marks the head; a breed needs both to be spotted all over, as the Dalmatian row
    // has.
    Saddle = 1u << 0,      // a dark back (beagle, shepherd)
    Rear = 1u << 1,        // the hind half in the second colour (old English sheepdog)
    Spots = 1u << 2,       // many small spots (dalmatian)
    Patches = 1u << 3,     // a few large patches (pointer, harlequin, Saint Bernard)
    WhiteChest = 1u << 4,  // a pale chest and front
    TanChest = 1u << 5,    // a tan chest on a dark dog
    Stars = 1u << 6,       // little gold stars in the coat
    Bolt = 1u << 7,        // a lightning bolt on the flank
    // Unlike the other marks this one reaches past the body: legs, tail, ears, head, muzzle and
    // topknot also test for it and change their colours.
    Rainbow = 1u << 8,     // the coat runs through the rainbow
};

// Things some breeds carry beyond the basic face.
enum Extra : unsigned {
    // These bits go in the extras column. Their values overlap those of BodyMark, so a flag put in
    // the wrong column compiles but switches on some other feature.
    Brows = 1u << 0,     // bushy eyebrows
    Beard = 1u << 1,     // a beard under the muzzle
    // Also suppresses the ears and replaces the full eyes with a small glint.
    Fringe = 1u << 2,    // hair falling over the eyes
    Wrinkles = 1u << 3,  // a furrowed brow
    Jowls = 1u << 4,     // heavy hanging lips
    Ruff = 1u << 5,      // a fluffy collar of fur
    BlueEyes = 1u << 6,
    Tongue = 1u << 7,
    Topknot = 1u << 8,     // a puff of hair on the crown
    Moon = 1u << 9,        // a crescent moon on the brow
    Mane = 1u << 10,       // a lion's mane
    Underbite = 1u << 11,  // a jutting lower jaw with two teeth (bulldog)
};

// One row of the table below, where the row index is the level minus one. The painter compares
// some of these colours for equality to choose features, for example paws against coat to decide
// on socks, and a few literal coat values to tell breeds apart. Changing a colour in a row can
// therefore change which marks are drawn, not just their tint.
struct Breed {
    std::uint32_t coat, mark, pale, paws;
    Ears ears;
    float earSize;
    Tail tail;
    Face face;
    unsigned body;
    float muzzle;   // 0 flat (pug) to 1 long (collie)
    float headW;    // head width against a round head
    float bodyLen;  // half the body's length
    float bodyH;    // half the body's height
    // Distance from the underside of the body to the ground line, so a larger value lifts body and
    // head together.
    float legLen;
    // Also acts as a switch: from 0.45 the body gets a tufted edge, from 0.6 the head does too. A
    // row's 0.6f widens to slightly more than the double 0.6, so such a row passes the head test.
    float fluff;  // 0 smooth to 1 very fluffy
    unsigned extras;
};

// clang-format off
constexpr Breed Breeds[DogLevels] = {
    // coat      mark      pale      paws      ears              size  tail          face             body                      muz  headW len  h     leg  fluff extras
    {0xF3DDB3, 0xC98A4E, 0xFFF6E6, 0xFFF6E6, Ears::Floppy,    0.9f, Tail::Up,     Face::Plain,     WhiteChest,               0.3f, 1.08f, 14, 11,  7,  0.0f, Tongue},                       // Puppy
    {0xD9904A, 0x2E2624, 0xFFFFFF, 0xFFFFFF, Ears::Long,      1.0f, Tail::Up,     Face::Blaze,     Saddle | WhiteChest,      0.55f, 1.0f, 18, 11, 10,  0.0f, 0},                            // Beagle
    {0xE8CB9C, 0x3A302C, 0xE8CB9C, 0xE8CB9C, Ears::Rose,      1.0f, Tail::Curl,   Face::Mask,      0,                        0.0f, 1.16f, 15, 12,  7,  0.0f, Wrinkles | Tongue},            // Pug
    {0xE0863A, 0xB8642A, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    1.3f, Tail::Stub,   Face::Blaze,     WhiteChest,               0.45f, 1.05f, 21, 10,  4,  0.0f, 0},                            // Corgi
    {0x9A4E22, 0x6E3416, 0xC0733C, 0x9A4E22, Ears::Long,      0.9f, Tail::Thin,   Face::Plain,     0,                        0.85f, 0.9f, 25,  8,  3,  0.0f, 0},                            // Dachshund
    {0xEDBE90, 0xD49A66, 0xF7DCC0, 0xEDBE90, Ears::Pompom,    1.0f, Tail::Pompom, Face::Plain,     0,                        0.7f, 0.85f, 14,  9, 13,  0.0f, Topknot},                      // Poodle
    {0xE07E38, 0xB85E22, 0xFFF3E2, 0xFFF3E2, Ears::Pointy,    0.8f, Tail::Curl,   Face::Urajiro,   WhiteChest,               0.45f, 1.05f, 17, 11, 10,  0.0f, 0},                            // Shiba
    {0xF8F6F2, 0xC47A3A, 0xFFFFFF, 0xFFFFFF, Ears::Button,    1.0f, Tail::Up,     Face::Patch,     Patches,                  0.55f, 1.0f, 16, 10, 10,  0.0f, 0},                            // Jack Russell
    {0xC98A3E, 0x9E6528, 0xE3B77E, 0xC98A3E, Ears::Feathered, 1.1f, Tail::Plume,  Face::Plain,     0,                        0.45f, 1.0f, 17, 11,  9,  0.3f, 0},                            // Spaniel
    {0x8E9096, 0x55585F, 0xE2E2E4, 0xE2E2E4, Ears::Button,    1.0f, Tail::Stub,   Face::Plain,     0,                        0.75f, 0.9f, 16, 10, 12,  0.2f, Brows | Beard},                // Schnauzer
    {0xC27A35, 0x8E5224, 0xFFFFFF, 0xFFFFFF, Ears::Tipped,    1.0f, Tail::Plume,  Face::Blaze,     WhiteChest,               1.0f, 0.84f, 18, 11, 12,  0.4f, Ruff},                         // Collie
    {0x6E7480, 0x3E434C, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    1.05f, Tail::Curl,  Face::Husky,     WhiteChest,               0.6f, 1.0f, 18, 11, 12,  0.2f, BlueEyes},                     // Husky
    {0x2E2A2A, 0x1E1A1A, 0x3C3636, 0x2E2A2A, Ears::Floppy,    0.9f, Tail::Otter,  Face::Plain,     0,                        0.6f, 1.05f, 19, 12, 11,  0.0f, Tongue},                       // Labrador
    {0xE2A94E, 0xC0802E, 0xF2CC8A, 0xE2A94E, Ears::Floppy,    1.05f, Tail::Plume, Face::Plain,     0,                        0.6f, 1.02f, 19, 12, 11,  0.35f, Tongue},                      // Golden Retriever
    {0xC97B3A, 0x2E2624, 0xFFFFFF, 0xFFFFFF, Ears::Button,    0.9f, Tail::Stub,   Face::BlazeMask, WhiteChest,               0.15f, 1.1f, 18, 12, 13,  0.0f, Jowls},                        // Boxer
    {0xFBFBF8, 0x222222, 0xFFFFFF, 0xFBFBF8, Ears::Floppy,    0.95f, Tail::Thin,  Face::Spots,     Spots,                    0.6f, 0.96f, 19, 11, 14,  0.0f, 0},                            // Dalmatian
    {0xECECEF, 0x6F7A8C, 0xFFFFFF, 0xFFFFFF, Ears::Floppy,    0.8f, Tail::Stub,   Face::Plain,     Rear,                     0.3f, 1.15f, 19, 13, 10,  1.0f, Fringe},                       // Sheepdog (Bobtail)
    {0xFBF8F2, 0xE6E0D4, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    0.85f, Tail::Fluffy, Face::Plain,    0,                        0.45f, 1.05f, 18, 12, 11,  0.8f, Ruff | Tongue},                // Samoyed
    {0xD06C2C, 0xA8521E, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    0.7f, Tail::Curl,   Face::Urajiro,   WhiteChest,               0.45f, 1.12f, 19, 13, 11,  0.2f, 0},                            // Akita
    {0xC98640, 0x2A2420, 0xD9A766, 0xC98640, Ears::Pointy,    1.35f, Tail::Plume, Face::Mask,      Saddle,                   0.9f, 0.92f, 20, 11, 12,  0.0f, 0},                            // Shepherd
    {0x9AA3AE, 0x7C8590, 0xE8ECEF, 0xE8ECEF, Ears::Rose,      0.9f, Tail::Thin,   Face::Plain,     WhiteChest,               1.0f, 0.8f, 18,  8, 19,  0.0f, 0},                            // Greyhound
    {0xFFFFFF, 0x8A4A2A, 0xFFFFFF, 0xFFFFFF, Ears::Floppy,    0.9f, Tail::Thin,   Face::Patch,     Patches | Spots,          0.85f, 0.9f, 19,  9, 15,  0.0f, 0},                            // Pointer
    {0xB43C1C, 0x8A2A12, 0xC8552E, 0xB43C1C, Ears::Feathered, 1.0f, Tail::Plume,  Face::Plain,     0,                        0.9f, 0.86f, 19, 10, 14,  0.3f, 0},                            // Red Setter
    {0xF5F0E8, 0xC08850, 0xFFFFFF, 0xF5F0E8, Ears::Rose,      0.9f, Tail::Stub,   Face::Patch,     Patches,                  0.0f, 1.34f, 18, 13,  5,  0.0f, Wrinkles | Jowls | Underbite},     // Bulldog
    {0x6A625E, 0x3E3836, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    0.7f, Tail::Fluffy, Face::Husky,     WhiteChest,               0.6f, 1.12f, 20, 13, 12,  0.4f, Ruff},                         // Malamute
    {0x2A2424, 0xB0662C, 0xB0662C, 0xB0662C, Ears::Floppy,    0.7f, Tail::Stub,   Face::TanPoints, TanChest,                 0.5f, 1.16f, 19, 13, 12,  0.0f, 0},                            // Rottweiler
    {0x6A321E, 0xD08A50, 0xD08A50, 0xD08A50, Ears::Pointy,    1.4f, Tail::Stub,   Face::TanPoints, TanChest,                 0.9f, 0.86f, 18, 10, 16,  0.0f, 0},                            // Dobermann
    {0x262222, 0xB65A2A, 0xFFFFFF, 0xB65A2A, Ears::Floppy,    0.9f, Tail::Plume,  Face::Saint,     WhiteChest,               0.5f, 1.1f, 20, 13, 11,  0.4f, 0},                            // Bernese
    {0x5A3A2A, 0x40281C, 0x6E4A36, 0x5A3A2A, Ears::Floppy,    0.75f, Tail::Plume, Face::Plain,     0,                        0.4f, 1.2f, 21, 14, 11,  0.6f, Jowls},                        // Newfoundland
    {0xFFFFFF, 0x222222, 0xFFFFFF, 0xFFFFFF, Ears::Floppy,    0.8f, Tail::Thin,   Face::Patch,     Patches,                  0.8f, 0.95f, 19, 11, 19,  0.0f, 0},                            // Great Dane
    {0x8E8A84, 0x6A6660, 0xB8B4AE, 0x8E8A84, Ears::Rose,      0.8f, Tail::Thin,   Face::Plain,     0,                        0.95f, 0.86f, 19, 10, 18,  0.5f, Brows | Beard},               // Wolfhound
    {0xD9AE72, 0x2E2624, 0xD9AE72, 0xD9AE72, Ears::Floppy,    0.75f, Tail::Thin,  Face::Mask,      0,                        0.2f, 1.3f, 20, 14, 12,  0.0f, Jowls | Wrinkles},             // Mastiff
    {0xFFFFFF, 0xB5602A, 0xFFFFFF, 0xFFFFFF, Ears::Floppy,    0.85f, Tail::Plume, Face::Saint,     Patches,                  0.35f, 1.2f, 21, 14, 12,  0.3f, Jowls},                        // Saint Bernard
    {0x2A2424, 0xD08848, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    1.3f, Tail::Stub,   Face::Blaze,     WhiteChest | Saddle,      0.45f, 1.05f, 21, 10,  4,  0.0f, 0},                            // Royal Corgi
    {0x2C3A78, 0x141B40, 0xCFE0FF, 0xCFE0FF, Ears::Pointy,    1.05f, Tail::Curl,  Face::Husky,     WhiteChest | Stars,       0.6f, 1.0f, 18, 11, 12,  0.2f, BlueEyes},                     // Star Husky
    {0xF5C542, 0xC8901A, 0xFFF0B0, 0xF5C542, Ears::Floppy,    1.05f, Tail::Plume, Face::Plain,     Stars,                    0.6f, 1.04f, 19, 12, 12,  0.4f, Tongue},                       // Golden King
    {0xB8C8E8, 0x6A7FB8, 0xEEF3FF, 0xEEF3FF, Ears::Feathered, 1.2f, Tail::Thin,   Face::Plain,     0,                        1.0f, 0.82f, 18,  9, 18,  0.5f, Moon},                         // Moon Hound
    {0xFFD23A, 0x2A2A3A, 0xFFF3B0, 0xFFF3B0, Ears::Pointy,    1.25f, Tail::Up,    Face::Blaze,     Bolt,                     0.4f, 1.08f, 16, 11,  9,  0.0f, Tongue},                       // Thunder Pup
    {0xF7A8D8, 0xB07CE8, 0xFFFFFF, 0xFFFFFF, Ears::Pompom,    1.1f, Tail::Fluffy, Face::Plain,     Rainbow,                  0.5f, 1.05f, 18, 12, 11,  0.7f, Topknot | Tongue},             // Rainbow Dog
    {0xFFF4D6, 0xF0B429, 0xFFFFFF, 0xFFFFFF, Ears::Pointy,    0.9f, Tail::Fluffy, Face::Plain,     Stars,                    0.5f, 1.1f, 19, 13, 12,  0.6f, Mane | BlueEyes},             // Legend Dog
};
// clang-format on

// The badge and the glow take the tier's colour: grey, green, blue, purple, orange, red,
// silver, gold.
constexpr std::uint32_t TierColours[8] = {0x8C96A8, 0x4CAF50, 0x2F80ED, 0x8E44AD,
                                          0xF2994A, 0xE0404F, 0xB8C4D8, 0xF5C542};

// ---------------------------------------------------------------------------------------------
// Colours and paths.

struct Rgb {
    // Channels run from 0 to 1, as cairo takes them.
    double r, g, b;
};

// Splits 0xRRGGBB into its bytes: 0xF3DDB3 gives 243, 221 and 179, that is about 0.95, 0.87 and
// 0.70.
Rgb FromHex(std::uint32_t hex) {
    return {double((hex >> 16) & 0xff) / 255.0, double((hex >> 8) & 0xff) / 255.0,
            double(hex & 0xff) / 255.0};
}

// Moves from a towards b: t = 0 gives a and t = 1 gives b. Nothing is clamped, so t has to stay
// between 0 and 1 for valid channels.
Rgb Blend(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Takes each channel the fraction t of its way to white: 0.5 with t = 0.22 becomes 0.61. Darker()
// does the same towards black, so 0.5 with t = 0.16 becomes 0.42.
Rgb Lighter(Rgb c, double t) {
    return Blend(c, {1, 1, 1}, t);
}

Rgb Darker(Rgb c, double t) {
    return Blend(c, {0, 0, 0}, t);
}

void SetColour(cairo_t* cr, Rgb c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Adds the ellipse to the current path as a unit circle under a moved, turned and scaled matrix.
// Cairo transforms points as they are added, so restoring the matrix keeps the shape and lets a
// later stroke have an even width. Both radii must be non-zero, since a zero scale puts the
// context into an error state. With y pointing down, positive degrees turn clockwise on screen.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * Pi / 180);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// An ellipse with a scalloped edge: round tufts of fur with small notches between them.
void FluffyPath(cairo_t* cr, double cx, double cy, double rx, double ry, int tufts, double depth,
                double degrees = 0) {
    // Without any depth there are no tufts to trace, so the exact ellipse is used in place of a
    // polygon.
    if (depth <= 0.001) {
        EllipsePath(cr, cx, cy, rx, ry, degrees);
        return;
    }
    const double rot = degrees * Pi / 180;
    const double c = std::cos(rot), s = std::sin(rot);
    // Six straight segments per tuft look round at sprite size: 16 tufts make 96 segments.
    const int steps = tufts * 6;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * Pi * double(i) / double(steps);
        // The absolute sine has one hump per tuft over a full turn, for odd counts too, and
        // touches zero between humps, which makes the notches sharp. The radius factor runs from 1
        // - 0.7 × depth to 1 + 0.3 × depth, so a depth of 0.25 varies it between 0.825 and 1.075.
        const double k = 1 + depth * (std::abs(std::sin(a * tufts / 2)) - 0.7);
        const double x = std::cos(a) * rx * k, y = std::sin(a) * ry * k;
        // The rotation is applied by hand to the scalloped point, after the radii have stretched
        // it, so that the tufts turn with the ellipse.
        const double px = cx + x * c - y * s, py = cy + x * s + y * c;
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

// Two half circles joined by the straight lines that cairo adds between arcs. For half sizes 14
// and 11 the radius is 11 and the arc centres lie 3 to either side of the middle. If the shape is
// taller than long, both centres fall on the middle and it becomes a circle of radius halfLen.
void CapsulePath(cairo_t* cr, double cx, double cy, double halfLen, double halfH) {
    const double r = std::min(halfLen, halfH);
    const double x0 = cx - halfLen + r, x1 = cx + halfLen - r;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, cy, r, -Pi / 2, Pi / 2);
    cairo_arc(cr, x0, cy, r, Pi / 2, 3 * Pi / 2);
    cairo_close_path(cr);
}

struct Pt {
    double x, y;
};

// A smooth stroke through the points that narrows from the first width to the last, closed
// with round ends; tails are drawn with it.
void TaperedPath(cairo_t* cr, const std::vector<Pt>& pts, double w0, double w1) {
    // Catmull-Rom through the points, a few samples per span.
    std::vector<Pt> line;
    // At least two points are required: the taper divides by the sample count minus one, and both
    // end caps take their direction from a neighbouring sample.
    const int n = int(pts.size());
    for (int i = 0; i + 1 < n; ++i) {
        // The curve needs a neighbour on both sides of a span. At the two ends the end point
        // itself stands in for the missing one.
        const Pt p0 = pts[std::max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1],
                 p3 = pts[std::min(n - 1, i + 2)];
        // Samples the start of the span but not its end, which is the first sample of the next
        // span. The very last point is added after the loop, so three points give 2 × 6 + 1 = 13
        // samples with none doubled.
        for (int k = 0; k < 6; ++k) {
            const double t = double(k) / 6, t2 = t * t, t3 = t2 * t;
            line.push_back({0.5 * (2 * p1.x + (-p0.x + p2.x) * t +
                                   (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                                   (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                            0.5 * (2 * p1.y + (-p0.y + p2.y) * t +
                                   (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                                   (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
        }
    }
    line.push_back(pts.back());
    const int m = int(line.size());
    std::vector<Pt> left(static_cast<size_t>(m)), right(static_cast<size_t>(m));
    std::vector<double> half(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        // The direction at a sample is taken from the samples on both sides of it, which keeps the
        // edges smooth through bends.
        const Pt a = line[size_t(std::max(0, i - 1))], b = line[size_t(std::min(m - 1, i + 1))];
        double dx = b.x - a.x, dy = b.y - a.y;
        // The lower bound avoids a division by zero where neighbouring samples coincide.
        const double len = std::max(1e-6, std::hypot(dx, dy));
        dx /= len;
        dy /= len;
        // Half the width, changing evenly with the sample index. For widths 5.5 to 3.5 over 13
        // samples it is 2.75 at the root, 2.25 at the seventh and 1.75 at the tip.
        half[size_t(i)] = (w0 + (w1 - w0) * double(i) / double(m - 1)) / 2;
        // The direction turned by a quarter gives the normal, and the two edges lie half a width
        // from the centre line on either side of it.
        left[size_t(i)] = {line[size_t(i)].x - dy * half[size_t(i)],
                           line[size_t(i)].y + dx * half[size_t(i)]};
        right[size_t(i)] = {line[size_t(i)].x + dy * half[size_t(i)],
                            line[size_t(i)].y - dx * half[size_t(i)]};
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (int i = 1; i < m; ++i) {
        cairo_line_to(cr, left[size_t(i)].x, left[size_t(i)].y);
    }
    const Pt end = line.back(), beforeEnd = line[size_t(m - 2)];
    const double endAngle = std::atan2(end.y - beforeEnd.y, end.x - beforeEnd.x);
    // The left edge lies at the end angle plus 90 degrees. Sweeping with falling angles to minus
    // 90 passes through the forward direction, so the cap bulges outwards beyond the tip; the
    // right edge is then walked back to the root.
    cairo_arc_negative(cr, end.x, end.y, half.back(), endAngle + Pi / 2, endAngle - Pi / 2);
    for (int i = m - 1; i >= 0; --i) {
        cairo_line_to(cr, right[size_t(i)].x, right[size_t(i)].y);
    }
    const Pt start = line[0], afterStart = line[1];
    const double startAngle = std::atan2(afterStart.y - start.y, afterStart.x - start.x);
    // Starts on the right edge and sweeps through the backward direction to the left edge, which
    // rounds the root and meets the first point of the path.
    cairo_arc_negative(cr, start.x, start.y, half[0], startAngle - Pi / 2, startAngle + Pi / 2);
    cairo_close_path(cr);
}

// Alternates outer and inner corners, starting at the top because y points down. Five points make
// ten corners, 36 degrees apart.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -Pi / 2 + Pi * double(i) / double(points);
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        } else {
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
    }
    cairo_close_path(cr);
}

// Closes the polygon itself, so callers do not repeat the first point. It adds to the current path
// without clearing it, as the other path helpers do.
void PolyPath(cairo_t* cr, std::initializer_list<Pt> pts) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (const Pt p : pts) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    cairo_close_path(cr);
}

// ---------------------------------------------------------------------------------------------
// The painter: one dog, its colours and where its parts sit.

class DogPainter {
public:
    // The level must be from 1 to DogLevels because it indexes the table directly; DrawDog()
    // clamps it before it gets here. The assignments below build on one another, so their order
    // matters: body first, then head, then muzzle and eyes.
    DogPainter(cairo_t* cr, int level) : cr_(cr), level_(level), b_(Breeds[level - 1]) {
        tier_ = DogTier(level);
        coat_ = FromHex(b_.coat);
        mark_ = FromHex(b_.mark);
        pale_ = FromHex(b_.pale);
        paws_ = FromHex(b_.paws);
        // One outline colour serves the whole dog. It starts from the coat with 30 percent of the
        // mark colour, is darkened strongly and then pulled towards a dark brown, so that pale and
        // dark dogs both get a warm edge related to their coat.
        outline_ = Blend(Darker(Blend(coat_, mark_, 0.3), 0.62), FromHex(0x2A1D1A), 0.45);
        // Where the parts sit, in dog units; the ground is at y = 44.
        bl_ = b_.bodyLen;
        bh_ = b_.bodyH;
        // Bodies longer than 18 shift back by a quarter of the excess, so part of the extra length
        // goes behind. With a half length of 25 the centre moves from -4 to -5.75.
        bx_ = -4 - (bl_ - 18) * 0.25;
        // Stacks legs and body up from the ground. For the Beagle row this gives 44 - 10 - 11 =
        // 23.
        by_ = 44 - b_.legLen - bh_;
        hr_ = 19;
        hw_ = b_.headW;
        // The head sits over the front of the body and follows its size. With the Beagle's half
        // length 18 and half height 11 its centre comes to about (7.2, 4.95), 18 units above the
        // body's centre.
        hx_ = bx_ + bl_ * 0.62;
        hy_ = by_ - bh_ * 0.55 - 12;
        muzzleX_ = hx_;
        // The head faces the viewer, so a longer muzzle shows as a narrower but taller oval. The
        // Pug's 0 gives about 12.1 by 5.7, while the Collie's 1.0 gives about 6.1 by 11, which
        // also includes their different head widths.
        muzzleRx_ = hr_ * hw_ * (0.55 - 0.17 * b_.muzzle);
        muzzleRy_ = hr_ * (0.3 + 0.28 * b_.muzzle);
        muzzleY_ = hy_ + hr_ * (0.34 + 0.1 * b_.muzzle);
        eyeY_ = hy_ - hr_ * 0.08;
        eyeDx_ = hr_ * hw_ * 0.42;
    }

    void Draw() {
        // Comes before everything else so that the glow lies behind the dog.
        if (tier_ >= 5) {
            DrawAura();
        }
        // Set once here and relied on by the strokes that follow; parts which save and restore the
        // context get these values back.
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        DrawShadow();
        // The legs on the far side go behind tail and body, and the body then hides their upper
        // ends. The near pair follows after the body and stands in front of it.
        DrawLegs(true);
        DrawTail();
        DrawBody();
        DrawLegs(false);
        if (Has(Ruff) || Has(Mane)) {
            DrawRuff();
        }
        // Called twice with opposite arguments: upright and folded ears go behind the head here,
        // hanging ears come after the face below. Each call returns at once for the other kind, so
        // a dog gets a single pair.
        DrawEars(false);
        DrawHead();
        // Has to follow the head, since the collar lies on its lower half, and precede the muzzle,
        // which may overlap the collar.
        DrawNeckwear();
        DrawMuzzle();
        DrawEyes();
        DrawBrowExtras();
        DrawEars(true);
        if (Has(Topknot)) {
            DrawTopknot();
        }
        DrawHeadwear();
    }

private:
    // This test and Marked() take different enum types, so passing a body flag here does not
    // compile even though both sets use the same bit values.
    bool Has(Extra e) const { return (b_.extras & e) != 0; }
    bool Marked(BodyMark m) const { return (b_.body & m) != 0; }
    double Fluff() const { return b_.fluff; }

    // Fills the current path with the colour lit from the upper left, then outlines it; the
    // marks drawn by `inside` stay within the shape and under its outline.
    template <typename Path, typename Inside>
    void Part(const Path& path, Rgb colour, double width, const Inside& inside) {
        // Clears anything left on the path, because the shape's extents and its fill would
        // otherwise include it.
        cairo_new_path(cr_);
        path();
        double x0, y0, x1, y1;
        // The box of the shape positions the light, so parts of different size are shaded alike. A
        // box 40 wide and 20 high at the origin gets its highlight at (14, 6), and the gradient
        // reaches its darkest colour on a circle of radius 34.
        cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
        const double w = x1 - x0, h = y1 - y0;
        cairo_pattern_t* shade = cairo_pattern_create_radial(
            x0 + w * 0.35, y0 + h * 0.3, 0, x0 + w * 0.4, y0 + h * 0.35, std::max(w, h) * 0.85);
        const Rgb light = Lighter(colour, 0.22);
        cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(shade, 0.6, colour.r, colour.g, colour.b);
        const Rgb deep = Darker(colour, 0.16);
        cairo_pattern_add_color_stop_rgb(shade, 1, deep.r, deep.g, deep.b);
        cairo_set_source(cr_, shade);
        // Keeps the path for the clip below. The pattern can be released straight afterwards
        // because the context holds its own reference to it.
        cairo_fill_preserve(cr_);
        cairo_pattern_destroy(shade);
        cairo_save(cr_);
        // Clipping uses the path up, and cairo's save and restore do not bring it back. That is
        // why the shape is built a second time for the outline, and why the callable passed in
        // must produce the same path on both calls.
        cairo_clip(cr_);
        inside();
        cairo_restore(cr_);
        cairo_new_path(cr_);
        path();
        // Stroked after the clip is gone, so the full width shows, half of it outside the filled
        // shape, and the edges of the marks are covered.
        SetColour(cr_, outline_);
        cairo_set_line_width(cr_, width);
        cairo_stroke(cr_);
    }

    template <typename Path>
    void Part(const Path& path, Rgb colour, double width = 1.9) {
        Part(path, colour, width, [] {});
    }

    // A flat shape without outline (marks, inner ears).
    template <typename Path>
    void Flat(const Path& path, Rgb colour, double alpha = 1) {
        // Starts from an empty path, and the fill empties it again, so calls can follow one
        // another freely. Inside a Part() callback the clip still applies, which lets marks be
        // drawn larger than the area they cover.
        cairo_new_path(cr_);
        path();
        SetColour(cr_, colour, alpha);
        cairo_fill(cr_);
    }

    // The coat's own colour, or the rainbow for the rainbow dog.
    void CoatSource(double x0, double x1) {
        // Sets the source and leaves the painting to the caller, who paints over the whole clipped
        // part. For the rainbow, x0 and x1 are where the first and last hue lie.
        if (!Marked(Rainbow)) {
            SetColour(cr_, coat_);
            return;
        }
        cairo_pattern_t* bands = cairo_pattern_create_linear(x0, 0, x1, 0);
        static constexpr std::uint32_t Hues[] = {0xFF8A8A, 0xFFC46B, 0xFFF07A,
                                                 0x8CF0A0, 0x8AC8FF, 0xC8A0FF};
        // Six hues at 0, 0.2 and so on up to 1. The alpha of 0.85 lets the shading that Part() put
        // underneath show through.
        for (int i = 0; i < 6; ++i) {
            const Rgb c = FromHex(Hues[i]);
            cairo_pattern_add_color_stop_rgba(bands, double(i) / 5, c.r, c.g, c.b, 0.85);
        }
        cairo_set_source(cr_, bands);
        cairo_pattern_destroy(bands);
    }

    void DrawAura() {
        // The glow and, for the crowned, rays sit in the sprite's own frame, not the dog's.
        cairo_save(cr_);
        // Replaces the dog's enlarged matrix by the sprite's own, so the glow has the same size at
        // every level. This needs frame_ to be filled in before Draw() is called.
        cairo_identity_matrix(cr_);
        cairo_transform(cr_, &frame_);
        const Rgb tint = FromHex(TierColours[tier_]);
        if (tier_ >= 7) {
            const Rgb gold = FromHex(0xFFD54A);
            // Twelve wedges, 30 degrees apart and about 10 degrees wide, fading out at a distance
            // of 52 from a centre slightly above the middle.
            for (int i = 0; i < 12; ++i) {
                const double a = double(i) * Pi / 6;
                cairo_pattern_t* ray = cairo_pattern_create_radial(0, -4, 0, 0, -4, 52);
                cairo_pattern_add_color_stop_rgba(ray, 0, gold.r, gold.g, gold.b, 0.55);
                cairo_pattern_add_color_stop_rgba(ray, 1, gold.r, gold.g, gold.b, 0);
                cairo_new_path(cr_);
                cairo_move_to(cr_, 0, -4);
                cairo_line_to(cr_, std::cos(a - 0.09) * 52, -4 + std::sin(a - 0.09) * 52);
                cairo_line_to(cr_, std::cos(a + 0.09) * 52, -4 + std::sin(a + 0.09) * 52);
                cairo_close_path(cr_);
                cairo_set_source(cr_, ray);
                cairo_fill(cr_);
                cairo_pattern_destroy(ray);
            }
        }
        const Rgb glow = Lighter(tint, 0.3);
        // The colour fades to nothing exactly at the radius of the circle filled below, so the
        // halo has no visible rim.
        cairo_pattern_t* halo = cairo_pattern_create_radial(0, -4, 0, 0, -4, 50);
        cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, 0.6);
        cairo_pattern_add_color_stop_rgba(halo, 1, tint.r, tint.g, tint.b, 0);
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, -4, 50, 0, 2 * Pi);
        cairo_set_source(cr_, halo);
        cairo_fill(cr_);
        cairo_pattern_destroy(halo);
        cairo_restore(cr_);
    }

    void DrawShadow() {
        // Centred just below the ground line and wider than the body by 12 on either side, so it
        // reaches under the paws and part of the head.
        Flat([&] { EllipsePath(cr_, bx_ + 2, 44.5, bl_ + 12, 4.5); }, {0, 0, 0}, 0.2);
    }

    void DrawLegs(bool far) {
        // Heavier bodies get thicker legs: a half height of 11 gives a width of about 7.7.
        const double lw = 4.2 + bh_ * 0.32;
        const double top = by_;
        // Both pairs are set in from the ends of the body by almost a full leg width, which keeps
        // them under it. The Beagle's near legs stand at about 7 and -14.7.
        const double front = bx_ + bl_ - lw * 0.9, rear = bx_ - bl_ + lw * 0.95;
        for (const double x0 : {front, rear}) {
            // The far pair is moved right, ends 1.4 higher and is darkened by a fifth, which gives
            // depth without real perspective.
            const double x = far ? x0 + 3.8 : x0;
            const double bottom = far ? 42.6 : 44;
            const Rgb colour = far ? Darker(LegColour(), 0.2) : LegColour();
            const Rgb paw = far ? Darker(paws_, 0.2) : paws_;
            // A rounded top, straight sides and a foot that bulges 2.2 on the right but less than
            // 1 on the left, so the paws point the way the dog faces. The lambda is run twice by
            // Part() and draws the same shape both times.
            auto leg = [&] {
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, x, top + lw / 2, lw / 2, Pi, 2 * Pi);
                cairo_line_to(cr_, x + lw / 2, bottom - 2.2);
                cairo_curve_to(cr_, x + lw / 2 + 2.2, bottom - 2.2, x + lw / 2 + 2.2, bottom,
                               x + lw / 2, bottom);
                cairo_line_to(cr_, x - lw / 2, bottom);
                cairo_curve_to(cr_, x - lw / 2 - 0.8, bottom, x - lw / 2 - 0.8, bottom - 1.5,
                               x - lw / 2, bottom - 2.5);
                cairo_close_path(cr_);
            };
            Part(leg, colour, 1.8, [&] {
                // Socks are drawn when the paw colour differs from the coat, or on the rainbow
                // coat. They cover 40 percent of the leg and at least 4 units; for the Beagle's 21
                // that is 8.4. The rectangle is wider and deeper than the leg and is trimmed by
                // the clip.
                if (b_.paws != b_.coat || Marked(Rainbow)) {
                    SetColour(cr_, paw);
                    cairo_rectangle(cr_, x - lw, bottom - std::max(4.0, (bottom - top) * 0.4),
                                    lw * 2.5, 20);
                    cairo_fill(cr_);
                }
                if (Pompoms()) {
                    // Shaved legs with a puff over each foot.
                    SetColour(cr_, Lighter(coat_, 0.1));
                    FluffyPath(cr_, x + 0.5, bottom - 3.5, lw * 0.85, 3.6, 8, 0.3);
                    cairo_fill(cr_);
                }
            });
            // Two short lines separate the toes. The far paws go without them, as they are mostly
            // covered and darker.
            if (!far) {
                SetColour(cr_, outline_, 0.6);
                cairo_set_line_width(cr_, 0.8);
                for (const double t : {-1.2, 1.2}) {
                    cairo_move_to(cr_, x + t + 0.8, bottom - 2.4);
                    cairo_line_to(cr_, x + t + 0.8, bottom - 0.4);
                }
                cairo_stroke(cr_);
            }
        }
    }

    // The low fluff limit tells the clipped Poodle from the Rainbow Dog, which has the same ears
    // but a fluff of 0.7 and keeps plain legs.
    bool Pompoms() const { return b_.ears == Ears::Pompom && b_.fluff < 0.5; }

    Rgb LegColour() const { return Marked(Rainbow) ? Lighter(coat_, 0.1) : coat_; }

    void DrawTail() {
        // The root lies inside the rear end of the body, which is drawn later and hides the joint.
        // In the points below, smaller x leads away behind the dog and smaller y leads up.
        const double tx = bx_ - bl_ + 3, ty = by_ - bh_ * 0.45;
        const Rgb colour = b_.tail == Tail::Pompom ? Darker(coat_, 0.04) : coat_;
        std::vector<Pt> pts;
        // Width at the root and at the tip, used unless a case replaces them, as the cases below
        // do.
        double w0 = 6, w1 = 3;
        switch (b_.tail) {
            case Tail::Curl:
                pts = {{tx, ty},
                       {tx - 6, ty - 6},
                       {tx - 4, ty - 14},
                       {tx + 3, ty - 15},
                       {tx + 5, ty - 10}};
                w0 = 7.5, w1 = 5;
                break;
            case Tail::Up:
                pts = {{tx, ty}, {tx - 5, ty - 7}, {tx - 7, ty - 17}};
                w0 = 5.5, w1 = 3.5;
                break;
            case Tail::Plume:
                pts = {{tx, ty}, {tx - 7, ty + 1}, {tx - 13, ty + 6}, {tx - 15, ty + 13}};
                // Widens towards the tip, unlike the other tails apart from the evenly wide Fluffy
                // one, so the hair seems to hang heavier at the end.
                w0 = 6, w1 = 8.5;
                break;
            case Tail::Stub:
                pts = {{tx, ty}, {tx - 4, ty - 2}};
                w0 = 6.5, w1 = 5.5;
                break;
            case Tail::Thin:
                pts = {{tx, ty}, {tx - 6, ty + 3}, {tx - 10, ty + 11}, {tx - 9, ty + 18}};
                w0 = 4, w1 = 2;
                break;
            case Tail::Otter:
                pts = {{tx, ty}, {tx - 8, ty + 2}, {tx - 15, ty - 1}};
                w0 = 8, w1 = 3;
                break;
            case Tail::Pompom:
                pts = {{tx, ty}, {tx - 3, ty - 7}, {tx - 5, ty - 12}};
                w0 = 3.2, w1 = 2.8;
                break;
            case Tail::Fluffy:
                pts = {{tx, ty}, {tx - 5, ty - 9}, {tx + 1, ty - 17}, {tx + 9, ty - 15}};
                w0 = 8, w1 = 8;
                break;
        }
        Part([&] { TaperedPath(cr_, pts, w0, w1); }, colour, 1.9,
             [&] {
                 if (Marked(Rainbow)) {
                     // The band is 20 units wide around the root. Beyond it the gradient carries
                     // on with its end colours, which is cairo's default for gradients.
                     CoatSource(tx - 10, tx + 10);
                     cairo_paint(cr_);
                 }
                 if (b_.tail == Tail::Plume || b_.tail == Tail::Fluffy) {
                     // Silky hair along the tail.
                     SetColour(cr_, Darker(coat_, 0.3), 0.45);
                     cairo_set_line_width(cr_, 0.8);
                     // One stroke per span of the control points, shifted down a little so that
                     // the lines run through the lower half of the tail. They follow the straight
                     // spans, not the smoothed curve.
                     for (size_t i = 1; i < pts.size(); ++i) {
                         cairo_move_to(cr_, pts[i - 1].x, pts[i - 1].y + 1.5);
                         cairo_line_to(cr_, pts[i].x + 1, pts[i].y + 2.5);
                     }
                     cairo_stroke(cr_);
                 }
                 // Decided by comparing the two table colours, so giving a row the same coat and
                 // pale colour removes its flag.
                 if (b_.tail == Tail::Up && b_.pale != b_.coat) {
                     // A white flag at the tip.
                     SetColour(cr_, pale_);
                     // The circle is wider than the tail and is cut to it, which leaves a coloured
                     // tip with the tail's own outline.
                     cairo_arc(cr_, pts.back().x, pts.back().y, 4.5, 0, 2 * Pi);
                     cairo_fill(cr_);
                 }
             });
        // The puff is a part of its own, drawn after the tail, because it must reach beyond the
        // tail's outline and the clip would cut it off.
        if (b_.tail == Tail::Pompom) {
            const Pt p = pts.back();
            Part([&] { FluffyPath(cr_, p.x, p.y - 2, 5.5, 5, 8, 0.25); }, Lighter(coat_, 0.1));
        }
    }

    // The tufts grow with the fluff: the Sheepdog's 1.0 gives a depth of 0.1, the Samoyed's 0.8
    // gives 0.08. Below 0.45 the outline is a smooth capsule, so a value such as 0.4 leaves the
    // body's outline unchanged.
    void BodyPath() {
        if (Fluff() >= 0.45) {
            FluffyPath(cr_, bx_, by_, bl_ + 1, bh_ + 1, 16, 0.1 * Fluff());
        } else {
            CapsulePath(cr_, bx_, by_, bl_, bh_);
        }
    }

    void DrawBody() {
        // The marks are placed in fractions of the body's half length and half height, so they fit
        // long and short dogs alike, and whatever sticks out is clipped. Later marks cover earlier
        // ones: a white chest lies over a saddle.
        Part([&] { BodyPath(); }, coat_, 2.1,
             [&] {
                 if (Marked(Rainbow)) {
                     CoatSource(bx_ - bl_, bx_ + bl_);
                     cairo_paint(cr_);
                 }
                 if (Marked(Saddle)) {
                     Flat(
                         [&] {
                             EllipsePath(cr_, bx_ - bl_ * 0.15, by_ - bh_ * 0.8, bl_ * 0.85,
                                         bh_ * 0.8);
                         },
                         mark_);
                 }
                 // The oval runs from well behind the body to its middle, so the clip leaves the
                 // hind half coloured.
                 if (Marked(Rear)) {
                     Flat(
                         [&] {
                             FluffyPath(cr_, bx_ - bl_ * 0.75, by_, bl_ * 0.75, bh_ * 1.3, 10,
                                        0.12);
                         },
                         mark_);
                 }
                 // Three ovals of different size and tilt: a large one on the back, a small one
                 // towards the chest and one at the rear.
                 if (Marked(Patches)) {
                     const Rgb patch = mark_;
                     Flat(
                         [&] {
                             EllipsePath(cr_, bx_ - bl_ * 0.2, by_ - bh_ * 0.55, bl_ * 0.42,
                                         bh_ * 0.6, -10);
                         },
                         patch);
                     Flat(
                         [&] {
                             EllipsePath(cr_, bx_ + bl_ * 0.4, by_ + bh_ * 0.1, bl_ * 0.18,
                                         bh_ * 0.3, 20);
                         },
                         patch);
                     Flat(
                         [&] {
                             EllipsePath(cr_, bx_ - bl_ * 0.8, by_ + bh_ * 0.3, bl_ * 0.2,
                                         bh_ * 0.35);
                         },
                         patch);
                 }
                 if (Marked(Spots)) {
                     static constexpr Pt Where[] = {
                         {-0.7, -0.4}, {-0.35, 0.2}, {-0.05, -0.55}, {0.3, 0.05},    {0.6, -0.5},
                         {-0.8, 0.5},  {0.1, 0.6},   {0.75, 0.35},   {-0.45, -0.75}, {0.45, -0.9}};
                     // Spots that share the coat with patches are smaller, so they read as ticking
                     // between them.
                     const double r = b_.body & Patches ? 1.1 : 1.8;
                     // The remainders of the index vary the size without randomness, so a dog
                     // looks the same each time it is drawn. With radius 1.8 the spot at index 5
                     // becomes 2.7 by 1.98.
                     for (size_t i = 0; i < std::size(Where); ++i) {
                         Flat(
                             [&] {
                                 EllipsePath(cr_, bx_ + Where[i].x * bl_, by_ + Where[i].y * bh_,
                                             r * (1 + 0.25 * double(i % 3)),
                                             r * (0.9 + 0.2 * double(i % 2)));
                             },
                             mark_);
                     }
                 }
                 // Centred near the front end of the body; the head and the front leg, drawn
                 // later, cover part of it.
                 if (Marked(WhiteChest)) {
                     Flat(
                         [&] {
                             EllipsePath(cr_, bx_ + bl_ * 0.85, by_ + bh_ * 0.25, bl_ * 0.38,
                                         bh_ * 0.9);
                         },
                         pale_);
                 }
                 // Smaller than the white chest and filled with the mark colour, so a row using it
                 // needs its tan in the mark column.
                 if (Marked(TanChest)) {
                     Flat(
                         [&] {
                             EllipsePath(cr_, bx_ + bl_ * 0.85, by_ + bh_ * 0.2, bl_ * 0.3,
                                         bh_ * 0.75);
                         },
                         mark_);
                 }
                 if (Marked(Stars)) {
                     const Rgb gold = FromHex(0xFFE27A);
                     for (const Pt p :
                          {Pt{-0.55, -0.3}, Pt{0.05, 0.25}, Pt{-0.15, -0.6}, Pt{0.45, -0.35}}) {
                         Flat([&] { StarPath(cr_, bx_ + p.x * bl_, by_ + p.y * bh_, 2.8, 1.2, 5); },
                              gold);
                     }
                 }
                 if (Marked(Bolt)) {
                     // A zigzag over the full height of the body. Its top and bottom corners lie
                     // on the body's extremes, and the rounded outline trims what passes it.
                     const double x = bx_ - bl_ * 0.2, y = by_;
                     Flat(
                         [&] {
                             PolyPath(cr_, {{x - 2, y - bh_},
                                            {x + 5, y - bh_},
                                            {x + 1, y - 1},
                                            {x + 6, y - 1},
                                            {x - 4, y + bh_},
                                            {x - 1, y + 1.5},
                                            {x - 6, y + 1.5}});
                         },
                         mark_);
                 }
                 // Soft shade along the belly.
                 SetColour(cr_, {0, 0, 0}, 0.08);
                 // Only the top of this oval reaches into the body, from 0.6 of the half height
                 // downwards. It is drawn after the marks so that it darkens them as well as the
                 // coat.
                 EllipsePath(cr_, bx_, by_ + bh_ * 1.1, bl_ * 1.1, bh_ * 0.5);
                 cairo_fill(cr_);
             });
    }

    void DrawRuff() {
        // The mane replaces the pale collar with a larger golden one, and wins if a row has both
        // flags. The head goes on top afterwards, so just the rim of either stays visible.
        const Rgb colour = Has(Mane) ? FromHex(0xF5C542) : pale_;
        const double depth = Has(Mane) ? 0.22 : 0.14;
        const double r = Has(Mane) ? hr_ * 1.25 : hr_ * 1.0;
        // The centre lies 0.35 of the head radius lower than the head's. For the ruff that puts
        // the bottom edge about 6 units below the chin, while the upper part hides behind the
        // head.
        Part([&] { FluffyPath(cr_, hx_, hy_ + hr_ * 0.35, r * hw_, r * 0.9, 14, depth); }, colour,
             1.8,
             [&] {
                 // A second, smaller tufted ring in orange gives the mane depth; its centre is
                 // covered by the head.
                 if (Has(Mane)) {
                     SetColour(cr_, FromHex(0xE09A1A), 0.5);
                     FluffyPath(cr_, hx_, hy_ + hr_ * 0.35, r * hw_ * 0.85, r * 0.75, 14, depth);
                     cairo_fill(cr_);
                 }
             });
    }

    Rgb EarColour() const {
        switch (b_.face) {
            case Face::Mask:
            case Face::BlazeMask:
                // Masked dogs get dark ears if the ears are the small folded kind, as on the Pug,
                // or if the coat is the Mastiff's. The Boxer and the Shepherd keep ears in the
                // coat colour. The literal must follow if the Mastiff's coat in the table changes.
                return b_.ears == Ears::Rose || b_.coat == 0xD9AE72 ? mark_ : coat_;
            case Face::Patch:
            case Face::Spots:
            case Face::Saint:
                return mark_;
            case Face::Husky:
                // The literal is the Malamute's coat, which keeps coat-coloured ears where the
                // other dogs with this face get the mark colour.
                return b_.coat == 0x6A625E ? coat_ : mark_;
            default:
                break;
        }
        // Reached just for faces not handled above, so the Puppy's darker ears also depend on its
        // plain face.
        if (level_ == 1) {
            return mark_;
        }
        // Long ears hang against face and body, so they are a shade darker to stand apart from the
        // coat.
        return b_.ears == Ears::Long || b_.ears == Ears::Feathered ? Darker(coat_, 0.08) : coat_;
    }

    void DrawEars(bool front) {
        const bool hangs = b_.ears == Ears::Floppy || b_.ears == Ears::Long ||
                           b_.ears == Ears::Feathered || b_.ears == Ears::Pompom ||
                           b_.ears == Ears::Button;
        if (hangs != front) {
            return;
        }
        if (Has(Fringe)) {
            return;  // hidden under the shaggy coat
        }
        const Rgb colour = Marked(Rainbow) ? FromHex(0xB9A8FF) : EarColour();
        const Rgb inner = FromHex(0xF5A3B4);
        const double size = b_.earSize;
        const double top = hy_ - hr_ * 0.9;
        // Handles the left side with -1 and the right with 1. Horizontal offsets and tilts are
        // multiplied by s, which mirrors the shape about the middle of the head; the rest of the
        // painter uses the same scheme for paired features.
        for (const double s : {-1.0, 1.0}) {
            const double side = hx_ + s * hr_ * hw_;
            switch (b_.ears) {
                case Ears::Pointy:
                case Ears::Tipped: {
                    // The size factor adds to a fixed base, so small ears do not vanish. The
                    // Corgi's 1.3 gives a height of about 24, and 0.85 of that stands above the
                    // crown.
                    const double h = hr_ * (0.55 + 0.55 * size);
                    const Pt outer{side - s * 1.5, hy_ - hr_ * 0.3};
                    const Pt inside{hx_ + s * hr_ * hw_ * 0.2, top + 1};
                    const Pt tip{hx_ + s * hr_ * hw_ * (0.78 + 0.08 * size), top - h * 0.85};
                    auto ear = [&] {
                        cairo_new_sub_path(cr_);
                        cairo_move_to(cr_, outer.x, outer.y);
                        cairo_curve_to(cr_, outer.x + s * 1.5, outer.y - h * 0.5, tip.x, tip.y + 4,
                                       tip.x, tip.y);
                        cairo_curve_to(cr_, tip.x - s * 3, tip.y + 4, inside.x + s * 3,
                                       inside.y - 3, inside.x, inside.y);
                        cairo_close_path(cr_);
                    };
                    Part(ear, colour, 1.9, [&] {
                        // The pink inside is the triangle of the ear's three corners, shrunk to
                        // between 55 and 60 percent towards their average, so it follows any ear
                        // size.
                        const double cxm = (outer.x + inside.x + tip.x) / 3;
                        const double cym = (outer.y + inside.y + tip.y) / 3;
                        Flat(
                            [&] {
                                PolyPath(
                                    cr_,
                                    {{cxm + (outer.x - cxm) * 0.55, cym + (outer.y - cym) * 0.55},
                                     {cxm + (tip.x - cxm) * 0.6, cym + (tip.y - cym) * 0.6},
                                     {cxm + (inside.x - cxm) * 0.55,
                                      cym + (inside.y - cym) * 0.55}});
                            },
                            b_.face == Face::Husky || Marked(Rainbow) ? Lighter(inner, 0.3)
                                                                      : inner);
                    });
                    if (b_.ears == Ears::Tipped) {
                        // The tip folds forward and hangs.
                        const Pt fold{tip.x + (outer.x - tip.x) * 0.35,
                                      tip.y + (outer.y - tip.y) * 0.35};
                        const Pt fold2{tip.x + (inside.x - tip.x) * 0.35,
                                       tip.y + (inside.y - tip.y) * 0.35};
                        // The crease joins points 35 percent of the way from the tip to the two
                        // lower corners. The flap hangs from it to half an ear's height below the
                        // tip, as a separate outlined part over the upright ear.
                        Part(
                            [&] {
                                PolyPath(cr_, {fold, fold2, {tip.x + s * 1.5, tip.y + h * 0.5}});
                            },
                            Darker(colour, 0.05), 1.6);
                    }
                    break;
                }
                case Ears::Rose:
                    Part(
                        [&] {
                            EllipsePath(cr_, side - s * 2.5, top + 3, hr_ * 0.34 * size,
                                        hr_ * 0.2 * size, s * -35);
                        },
                        colour, 1.8,
                        [&] {
                            Flat(
                                [&] {
                                    EllipsePath(cr_, side - s * 3.5, top + 4.5, hr_ * 0.2 * size,
                                                hr_ * 0.08 * size, s * -35);
                                },
                                Darker(colour, 0.25));
                        });
                    break;
                case Ears::Button: {
                    // Just the length of the flap depends on the ear size; its attachment on the
                    // crown and its width follow the head.
                    const double h = hr_ * 0.55 * size;
                    Part(
                        [&] {
                            cairo_new_sub_path(cr_);
                            cairo_move_to(cr_, hx_ + s * hr_ * hw_ * 0.3, top + 1);
                            cairo_curve_to(cr_, hx_ + s * hr_ * hw_ * 0.8, top - 4, side + s * 3,
                                           top, side + s * 2.5, top + 3);
                            cairo_curve_to(cr_, side + s * 1.5, top + h * 0.6, side - s * 1.5,
                                           top + h, side - s * 3.5, top + h);
                            cairo_curve_to(cr_, side - s * 6, top + h * 0.7,
                                           hx_ + s * hr_ * hw_ * 0.4, top + 5,
                                           hx_ + s * hr_ * hw_ * 0.3, top + 1);
                            cairo_close_path(cr_);
                        },
                        colour, 1.8);
                    break;
                }
                case Ears::Floppy:
                    Part(
                        [&] {
                            // The opposite tilt on the two sides swings the lower ends outwards,
                            // away from the cheeks.
                            EllipsePath(cr_, side - s * 1.5, hy_ - hr_ * 0.05, hr_ * 0.33 * size,
                                        hr_ * 0.62 * size, s * -14);
                        },
                        colour);
                    break;
                case Ears::Long:
                    Part(
                        [&] {
                            EllipsePath(cr_, side - s * 0.5, hy_ + hr_ * 0.3, hr_ * 0.3 * size,
                                        hr_ * 0.85 * size, s * -6);
                        },
                        colour);
                    break;
                case Ears::Feathered:
                    Part(
                        [&] {
                            FluffyPath(cr_, side, hy_ + hr_ * 0.35, hr_ * 0.38 * size,
                                       hr_ * 0.85 * size, 12, 0.14, s * -8);
                        },
                        colour, 1.9,
                        [&] {
                            SetColour(cr_, Darker(colour, 0.2), 0.6);
                            cairo_set_line_width(cr_, 0.8);
                            // Three strands per ear, spread by t about the middle of the ear and
                            // stroked together.
                            for (const double t : {-0.3, 0.15, 0.5}) {
                                cairo_move_to(cr_, side + s * hr_ * 0.15 * t, hy_);
                                cairo_curve_to(cr_, side + s * hr_ * 0.25 * t, hy_ + hr_ * 0.5,
                                               side - s * 2, hy_ + hr_ * 0.8,
                                               side + s * hr_ * 0.2 * t, hy_ + hr_ * 1.0);
                            }
                            cairo_stroke(cr_);
                        });
                    break;
                case Ears::Pompom:
                    Part(
                        [&] {
                            // Uses its own colours in place of the one worked out above, a little
                            // lighter than the coat, so the puffs stand out from the head.
                            FluffyPath(cr_, side + s * 0.5, hy_ + hr_ * 0.25, hr_ * 0.4 * size,
                                       hr_ * 0.62 * size, 10, 0.25);
                        },
                        Marked(Rainbow) ? FromHex(0xB9A8FF) : Lighter(coat_, 0.05));
                    break;
            }
        }
    }

    // Tufts start at a higher fluff than on the body, so a value of 0.5, as in the Moon Hound's
    // row, gives a tufted body with a smooth head. DrawHead() uses this path for the outline and
    // again to recolour the whole head of one breed.
    void HeadPath() {
        if (Fluff() >= 0.6) {
            FluffyPath(cr_, hx_, hy_, hr_ * hw_, hr_ * 0.92, 16, 0.08 * Fluff());
        } else {
            EllipsePath(cr_, hx_, hy_, hr_ * hw_, hr_ * 0.92);
        }
    }

    void DrawHead() {
        Part(
            [&] { HeadPath(); }, coat_, 2.1,
            [&] {
                if (Marked(Rainbow)) {
                    // The hues span the head radius without the width factor. On a wider head the
                    // outermost strips repeat the end hues.
                    CoatSource(hx_ - hr_, hx_ + hr_);
                    cairo_paint(cr_);
                }
                // These marks lie on the head and are clipped to it. Muzzle and eyes are drawn
                // afterwards, so a mark in their place shows as a rim around them.
                switch (b_.face) {
                    case Face::Blaze:
                        Flat(
                            [&] {
                                EllipsePath(cr_, hx_, hy_ - hr_ * 0.35, hr_ * 0.13, hr_ * 0.75);
                            },
                            pale_);
                        break;
                    case Face::BlazeMask:
                        Flat(
                            [&] {
                                // About one and a half times the muzzle's size, so a dark border
                                // is left around it. The blaze follows and runs over the upper
                                // edge of the mask.
                                EllipsePath(cr_, hx_, muzzleY_ - 1, muzzleRx_ * 1.45,
                                            muzzleRy_ * 1.7);
                            },
                            mark_, 0.85);
                        Flat([&] { EllipsePath(cr_, hx_, hy_ - hr_ * 0.3, hr_ * 0.1, hr_ * 0.6); },
                             pale_);
                        break;
                    case Face::Mask:
                        Flat(
                            [&] {
                                EllipsePath(cr_, hx_, muzzleY_ - 2, muzzleRx_ * 1.45,
                                            muzzleRy_ * 1.8);
                            },
                            mark_, 0.85);
                        break;
                    case Face::Husky:
                        Flat(
                            [&] {
                                // A pale lower face first, then pale rings around the eyes, and
                                // last a narrow stripe in the coat colour that runs down between
                                // them and divides the pale area.
                                EllipsePath(cr_, hx_, hy_ + hr_ * 0.45, hr_ * hw_ * 0.92,
                                            hr_ * 0.62);
                            },
                            pale_);
                        for (const double s : {-1.0, 1.0}) {
                            Flat(
                                [&] {
                                    EllipsePath(cr_, hx_ + s * eyeDx_ * 1.05, eyeY_ + 1, 5.5, 4.2);
                                },
                                pale_);
                        }
                        Flat([&] { EllipsePath(cr_, hx_, hy_ - hr_ * 0.2, hr_ * 0.12, hr_ * 0.5); },
                             coat_);
                        break;
                    case Face::Patch:
                        Flat(
                            [&] {
                                // Lies over the eye on the left of the picture, the same side for
                                // each dog with this face.
                                EllipsePath(cr_, hx_ - hr_ * 0.5, hy_ - hr_ * 0.3, hr_ * 0.5,
                                            hr_ * 0.5, 20);
                            },
                            mark_);
                        // Matches the colours of the Great Dane's row and adds a second small
                        // spot. The Pointer is white too, but its brown mark colour fails the
                        // test.
                        if (b_.coat == 0xFFFFFF && b_.mark == 0x222222) {
                            Flat(
                                [&] {
                                    EllipsePath(cr_, hx_ + hr_ * 0.55, hy_ + hr_ * 0.1, 3, 2.5);
                                },
                                mark_);
                        }
                        break;
                    case Face::TanPoints:
                        for (const double s : {-1.0, 1.0}) {
                            // A dot above each eye, with a second one at the side of the muzzle
                            // that the muzzle partly covers.
                            Flat([&] { EllipsePath(cr_, hx_ + s * eyeDx_, eyeY_ - 6.5, 2.8, 2.1); },
                                 mark_);
                            Flat(
                                [&] {
                                    EllipsePath(cr_, hx_ + s * muzzleRx_ * 0.9, muzzleY_ + 1, 4,
                                                4.5);
                                },
                                mark_);
                        }
                        break;
                    case Face::Urajiro:
                        for (const double s : {-1.0, 1.0}) {
                            Flat(
                                [&] {
                                    // Pale cheeks, followed by small pale dots above the eyes.
                                    // They overlap the muzzle, which has the same pale colour, so
                                    // the light area looks continuous.
                                    EllipsePath(cr_, hx_ + s * hr_ * 0.55, hy_ + hr_ * 0.5,
                                                hr_ * 0.45, hr_ * 0.35);
                                },
                                pale_);
                            Flat([&] { EllipsePath(cr_, hx_ + s * eyeDx_, eyeY_ - 6, 2.6, 1.8); },
                                 pale_);
                        }
                        break;
                    case Face::Saint:
                        // Splits the two breeds with this face by coat. The Saint Bernard's coat
                        // is white, so the head must be recoloured whole, while the Bernese
                        // already has a dark head and needs its rust marks added.
                        if (b_.coat == 0xFFFFFF) {
                            // Red head with a white blaze and dark shading round the eyes.
                            Flat([&] { HeadPath(); }, mark_);
                            for (const double s : {-1.0, 1.0}) {
                                Flat([&] { EllipsePath(cr_, hx_ + s * eyeDx_, eyeY_, 6, 5.5); },
                                     Darker(mark_, 0.45), 0.8);
                            }
                        } else {
                            // Black head with rust brows and cheeks.
                            for (const double s : {-1.0, 1.0}) {
                                Flat(
                                    [&] {
                                        EllipsePath(cr_, hx_ + s * eyeDx_, eyeY_ - 6.5, 2.8, 2.1);
                                    },
                                    mark_);
                                Flat(
                                    [&] {
                                        EllipsePath(cr_, hx_ + s * muzzleRx_ * 1.05, muzzleY_, 4,
                                                    4.5);
                                    },
                                    mark_);
                            }
                        }
                        // Shared by both branches and drawn last, so that it divides the
                        // recoloured head or the dark one.
                        Flat(
                            [&] { EllipsePath(cr_, hx_, hy_ - hr_ * 0.3, hr_ * 0.14, hr_ * 0.75); },
                            pale_);
                        break;
                    case Face::Spots:
                        for (const Pt p :
                             {Pt{-0.6, -0.45}, Pt{0.5, -0.6}, Pt{0.7, 0.1}, Pt{-0.1, -0.75}}) {
                            Flat(
                                [&] { EllipsePath(cr_, hx_ + p.x * hr_, hy_ + p.y * hr_, 2, 1.8); },
                                mark_);
                        }
                        break;
                    case Face::Plain:
                        break;
                }
                if (Has(Moon)) {
                    const Rgb moon = FromHex(0xFFF3B0);
                    cairo_new_path(cr_);
                    cairo_arc(cr_, hx_, hy_ - hr_ * 0.55, 4, 0, 2 * Pi);
                    cairo_new_sub_path(cr_);
                    cairo_arc(cr_, hx_ + 1.8, hy_ - hr_ * 0.55 - 1, 3.4, 0, 2 * Pi);
                    // With this rule the overlap of the two circles stays empty, which cuts the
                    // crescent. The second circle sits right of and above the first, so the thick
                    // side of the moon faces lower left. The usual rule is put back for the fills
                    // after it.
                    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
                    SetColour(cr_, moon);
                    cairo_fill(cr_);
                    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
                }
                if (Has(Fringe)) {
                    // Lies over any face mark and reaches just below the eye line. It is a little
                    // wider than the head, so the clip gives it the head's own edge.
                    Flat(
                        [&] {
                            FluffyPath(cr_, hx_, hy_ - hr_ * 0.5, hr_ * hw_ * 1.05, hr_ * 0.62, 14,
                                       0.16);
                        },
                        Lighter(coat_, 0.2));
                }
            });
    }

    // The masked faces mix a little coat into the mark colour, which sets the muzzle slightly
    // apart from the mask around it. A plain face whose pale colour equals its coat gets a
    // lightened coat instead, or the muzzle would show by its outline alone.
    Rgb MuzzleColour() const {
        switch (b_.face) {
            case Face::Mask:
                return Blend(mark_, coat_, 0.1);
            case Face::BlazeMask:
                return Blend(mark_, coat_, 0.15);
            case Face::TanPoints:
                return mark_;
            case Face::Plain:
                return b_.pale == b_.coat ? Lighter(coat_, 0.25) : pale_;
            default:
                return pale_;
        }
    }

    void DrawMuzzle() {
        const Rgb colour = Marked(Rainbow) ? pale_ : MuzzleColour();
        // The two lips hang below and beside the muzzle and are drawn first, so that the muzzle
        // covers their inner halves.
        if (Has(Jowls)) {
            for (const double s : {-1.0, 1.0}) {
                Part(
                    [&] {
                        EllipsePath(cr_, muzzleX_ + s * muzzleRx_ * 0.5,
                                    muzzleY_ + muzzleRy_ * 0.45, muzzleRx_ * 0.62,
                                    muzzleRy_ * 0.85);
                    },
                    colour, 1.6);
            }
        }
        Part([&] { EllipsePath(cr_, muzzleX_, muzzleY_, muzzleRx_, muzzleRy_); }, colour, 1.6);
        if (Has(Beard)) {
            // Sits low on the muzzle and covers its bottom edge; the nose is drawn afterwards and
            // stays clear of the hair.
            Part(
                [&] {
                    FluffyPath(cr_, muzzleX_, muzzleY_ + muzzleRy_ * 0.75, muzzleRx_ * 1.1,
                               muzzleRy_ * 0.75, 10, 0.22);
                },
                pale_, 1.5);
        }
        if (Has(Wrinkles)) {
            SetColour(cr_, Darker(coat_, 0.45), 0.75);
            cairo_set_line_width(cr_, 1.0);
            // Two arched lines above the eyes. The second lies 2.6 higher and is 7 wide where the
            // first is 9, so the furrows narrow towards the crown.
            for (int i = 0; i < 2; ++i) {
                const double y = eyeY_ - 8.5 - i * 2.6;
                cairo_move_to(cr_, hx_ - 4.5 + i, y);
                cairo_curve_to(cr_, hx_ - 2, y - 1.5, hx_ + 2, y - 1.5, hx_ + 4.5 - i, y);
            }
            cairo_stroke(cr_);
        }
        // Nose with a shine, then the mouth.
        const double noseY = muzzleY_ - muzzleRy_ * (b_.muzzle < 0.2 ? 0.35 : 0.5);
        // Half the width of the nose: a head of width factor 1 gives 4.6. It grows more slowly
        // than the head, so broad heads do not get huge noses.
        const double noseW = 3.8 + hw_ * 0.8;
        Flat(
            [&] {
                cairo_new_sub_path(cr_);
                cairo_move_to(cr_, hx_ - noseW, noseY - 1.8);
                cairo_curve_to(cr_, hx_ - noseW, noseY - 3.6, hx_ + noseW, noseY - 3.6, hx_ + noseW,
                               noseY - 1.8);
                cairo_curve_to(cr_, hx_ + noseW * 0.8, noseY + 1.8, hx_ + 1.2, noseY + 2.4, hx_,
                               noseY + 2.4);
                cairo_curve_to(cr_, hx_ - 1.2, noseY + 2.4, hx_ - noseW * 0.8, noseY + 1.8,
                               hx_ - noseW, noseY - 1.8);
                cairo_close_path(cr_);
            },
            FromHex(0x231816));
        Flat([&] { EllipsePath(cr_, hx_ - 1.3, noseY - 1.9, 1.6, 0.8); }, {1, 1, 1}, 0.65);
        // The beard hides the mouth, so neither lips nor tongue are drawn for these dogs.
        if (Has(Beard)) {
            return;
        }
        // The gap between nose and mouth grows with the height of the muzzle but stops at 3. The
        // Pug's muzzle gives about 1.7, and the Collie's would give 3.3 and is held at 3.
        const double mouthY = noseY + 2.4 + std::min(3.0, muzzleRy_ * 0.3);
        if (Has(Underbite)) {
            // The lower jaw juts out past the lips, two little teeth showing.
            Part([&] { EllipsePath(cr_, hx_, mouthY + 2.2, muzzleRx_ * 0.62, 3.2); },
                 FromHex(0xC9566A), 1.4);
            // Small wedges with their points up, based on the jaw just drawn and therefore painted
            // after it.
            for (const double s : {-1.0, 1.0}) {
                Part(
                    [&] {
                        PolyPath(cr_, {{hx_ + s * 4.6, mouthY + 1.2},
                                       {hx_ + s * 3.2, mouthY - 2.2},
                                       {hx_ + s * 2.2, mouthY + 1.2}});
                    },
                    {1, 1, 1}, 0.9);
            }
            // The jaw takes the place of the usual mouth, so a Tongue flag has no effect together
            // with Underbite.
            return;
        }
        // Goes on before the lips, whose line then crosses its upper end and makes it appear to
        // come out of the mouth.
        if (Has(Tongue)) {
            Part([&] { EllipsePath(cr_, hx_ + 0.3, mouthY + 2.6, 2.4, 3.2); }, FromHex(0xF0607A),
                 1.1);
        }
        SetColour(cr_, FromHex(0x231816));
        cairo_set_line_width(cr_, 1.1);
        // The line below the nose and both halves of the smile form one path and are stroked
        // together; the halves meet at the lower end of the line.
        cairo_move_to(cr_, hx_, noseY + 2);
        cairo_line_to(cr_, hx_, mouthY);
        cairo_move_to(cr_, hx_ - 4.2, mouthY - 1);
        cairo_curve_to(cr_, hx_ - 3.5, mouthY + 1.2, hx_ - 0.8, mouthY + 1.2, hx_, mouthY);
        cairo_curve_to(cr_, hx_ + 0.8, mouthY + 1.2, hx_ + 3.5, mouthY + 1.2, hx_ + 4.2,
                       mouthY - 1);
        cairo_stroke(cr_);
    }

    void DrawEyes() {
        if (Has(Fringe)) {
            // Only a glint shows under the fringe.
            for (const double s : {-1.0, 1.0}) {
                Flat([&] { EllipsePath(cr_, hx_ + s * eyeDx_, eyeY_ + 2.5, 2.6, 1.6); },
                     FromHex(0x231816));
                Flat([&] { EllipsePath(cr_, hx_ + s * eyeDx_ - 0.7, eyeY_ + 2, 0.8, 0.6); },
                     {1, 1, 1});
            }
            // The fringe replaces the whole eye, so blue irises and the blush are left out as
            // well.
            return;
        }
        const Rgb ink = FromHex(0x231816);
        for (const double s : {-1.0, 1.0}) {
            const double x = hx_ + s * eyeDx_;
            // Built in layers from the back: dark eye, then for blue eyes an iris and a new pupil
            // inside it, then the highlights. The dark layer stays visible as a rim around the
            // iris.
            Flat([&] { EllipsePath(cr_, x, eyeY_, 3.6, 4.3); }, ink);
            if (Has(BlueEyes)) {
                Flat([&] { EllipsePath(cr_, x, eyeY_ + 0.4, 2.6, 3.2); }, FromHex(0x4FA8E8));
                Flat([&] { EllipsePath(cr_, x, eyeY_ + 0.6, 1.3, 1.8); }, ink);
            }
            // The highlights are not mirrored: both eyes have the large one at the upper left,
            // matching the light used in Part(), and a small one opposite.
            Flat([&] { EllipsePath(cr_, x - 1.2, eyeY_ - 1.6, 1.5, 1.5); }, {1, 1, 1});
            Flat([&] { EllipsePath(cr_, x + 1.2, eyeY_ + 1.6, 0.7, 0.7); }, {1, 1, 1}, 0.9);
            // A blush on the cheek.
            Flat([&] { EllipsePath(cr_, hx_ + s * hr_ * hw_ * 0.7, eyeY_ + 7.5, 3.6, 2.2); },
                 FromHex(0xFF8FA3), 0.35);
        }
    }

    void DrawBrowExtras() {
        if (!Has(Brows)) {
            return;
        }
        for (const double s : {-1.0, 1.0}) {
            Part(
                [&] {
                    // The tilt is mirrored so that the outer ends of the brows slope down.
                    FluffyPath(cr_, hx_ + s * eyeDx_ * 1.05, eyeY_ - 5.5, 5, 2.6, 7, 0.3, s * 12);
                },
                pale_, 1.3);
        }
    }

    void DrawTopknot() {
        const Rgb colour = Marked(Rainbow) ? FromHex(0xFFC46B) : Lighter(coat_, 0.08);
        // Sits over the crown and is drawn after the ears. DrawHeadwear() lifts its crown by 5 for
        // dogs that have it.
        Part([&] { FluffyPath(cr_, hx_, hy_ - hr_ * 0.85, hr_ * 0.55, hr_ * 0.42, 10, 0.25); },
             colour);
    }

    void DrawNeckwear() {
        // The neckwear follows the tier: nothing for 0 and 1, a plain collar with a tag for 2, a
        // bandana for 3, and a collar with a gold line and a gem from 4.
        if (tier_ < 2) {
            return;
        }
        // The collar runs under the chin, round the lower half of the head.
        const double cx = hx_, cy = hy_ + hr_ * 0.05;
        const double rx = hr_ * hw_ * 0.8, ry = hr_ * 0.88;
        // Finds a point on the collar's ellipse. With y down, 0 degrees is on the right and 90 is
        // under the chin.
        auto at = [&](double degrees) {
            const double a = degrees * Pi / 180;
            return Pt{cx + std::cos(a) * rx, cy + std::sin(a) * ry};
        };
        if (tier_ == 3) {
            // A bandana with polka dots.
            const Rgb cloth = FromHex(level_ % 2 == 0 ? 0xE84A5F : 0x2D9CDB);
            const Pt l = at(150), r = at(30);
            const Pt tip{cx + 4, cy + ry + 11};
            // The cloth runs along the jaw between the points at 150 and 30 degrees and narrows to
            // a tip 11 below the collar's lowest point, slightly right of the middle. Its colour
            // alternates between even and odd levels.
            Part(
                [&] {
                    cairo_new_sub_path(cr_);
                    cairo_move_to(cr_, l.x, l.y);
                    cairo_curve_to(cr_, l.x + 6, cy + ry + 3, r.x - 6, cy + ry + 3, r.x, r.y);
                    cairo_line_to(cr_, tip.x, tip.y);
                    cairo_close_path(cr_);
                },
                cloth, 1.6,
                [&] {
                    for (const Pt d :
                         {Pt{cx - 7, cy + ry}, Pt{cx + 6, cy + ry + 1}, Pt{cx + 2, cy + ry + 6}}) {
                        Flat([&] { EllipsePath(cr_, d.x, d.y, 1.3, 1.3); }, {1, 1, 1}, 0.9);
                    }
                });
            return;
        }
        const bool golden = tier_ >= 4;
        // From tier 4 the colour depends on the tier, below that on whether the level is even, so
        // neighbouring levels with plain collars differ.
        const Rgb band = golden ? FromHex(tier_ >= 6 ? 0x6A1B9A : 0xC0392B)
                                : FromHex(level_ % 2 == 0 ? 0xD64545 : 0x3A7BD5);
        cairo_new_path(cr_);
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, rx, ry);
        cairo_arc(cr_, 0, 0, 1, 25 * Pi / 180, 155 * Pi / 180);
        // The matrix is restored before stroking. Otherwise the unequal scale of the ellipse would
        // also stretch the line and make the collar uneven.
        cairo_restore(cr_);
        SetColour(cr_, outline_);
        cairo_set_line_width(cr_, 5.2);
        // The same arc is stroked with falling widths: 5.2 for the outline, 3.4 for the band and
        // 0.9 for the gold line. The band leaves 0.9 of outline on each side.
        cairo_stroke_preserve(cr_);
        SetColour(cr_, band);
        cairo_set_line_width(cr_, 3.4);
        cairo_stroke_preserve(cr_);
        if (golden) {
            SetColour(cr_, FromHex(0xFFD54A));
            cairo_set_line_width(cr_, 0.9);
            cairo_stroke(cr_);
        }
        // A plain collar still has its arc on the path here, because its last stroke preserved it.
        cairo_new_path(cr_);
        // A little right of the lowest point, so the tag hangs off centre towards the front.
        const Pt tag = at(62);
        const Rgb gold = FromHex(0xFFD54A), goldDark = FromHex(0xB8860B);
        if (golden) {
            // Two discs that differ by 0.8 in radius form a coin with a dark rim, and the gem goes
            // on top of it.
            Flat([&] { EllipsePath(cr_, tag.x, tag.y + 3, 4.6, 4.6); }, goldDark);
            Flat([&] { EllipsePath(cr_, tag.x, tag.y + 3, 3.8, 3.8); }, gold);
            const Rgb gem = FromHex(tier_ >= 6 ? 0x4FC3F7 : 0xE91E63);
            Flat(
                [&] {
                    PolyPath(cr_, {{tag.x, tag.y},
                                   {tag.x + 2.7, tag.y + 3},
                                   {tag.x, tag.y + 6},
                                   {tag.x - 2.7, tag.y + 3}});
                },
                gem);
            Flat(
                [&] {
                    // Covers the middle of the gem's upper half with a lighter colour, as a facet
                    // catching light.
                    PolyPath(cr_,
                             {{tag.x, tag.y}, {tag.x + 1.3, tag.y + 3}, {tag.x - 1.3, tag.y + 3}});
                },
                Lighter(gem, 0.5));
        } else {
            Flat([&] { EllipsePath(cr_, tag.x, tag.y + 3, 3.9, 3.9); }, goldDark);
            Flat([&] { EllipsePath(cr_, tag.x, tag.y + 3, 3.1, 3.1); }, FromHex(0xF2C94C));
            Flat([&] { EllipsePath(cr_, tag.x - 1, tag.y + 2, 0.9, 0.9); }, {1, 1, 1}, 0.8);
        }
    }

    void DrawHeadwear() {
        // Tier 6 wears a small silver coronet and tier 7 the larger gold crown.
        if (tier_ < 6) {
            return;
        }
        // Headwear is drawn on the top of the head, in the frame the old art used (head top at
        // y = -36).
        cairo_save(cr_);
        // Moves the origin so that y = -36 falls on the crown of this dog's head, whatever its
        // size and position. A base at y = -33 then sits 3 units below the top of the head, and a
        // topknot raises it all by 5.
        cairo_translate(cr_, hx_, hy_ - hr_ * 0.92 + 36 - (Has(Topknot) ? 5 : 0));
        cairo_set_line_width(cr_, 1.4);
        if (tier_ == 6) {
            cairo_pattern_t* silver = cairo_pattern_create_linear(0, -43, 0, -33);
            cairo_pattern_add_color_stop_rgb(silver, 0, 1, 1, 1);
            cairo_pattern_add_color_stop_rgb(silver, 1, 0.68, 0.73, 0.8);
            PolyPath(cr_, {{-10, -33},
                           {-8.8, -40},
                           {-3.8, -36},
                           {0, -44},
                           {3.8, -36},
                           {8.8, -40},
                           {10, -33}});
            cairo_set_source(cr_, silver);
            cairo_fill_preserve(cr_);
            cairo_pattern_destroy(silver);
            SetColour(cr_, FromHex(0x5C6B82));
            cairo_stroke(cr_);
            Flat([&] { EllipsePath(cr_, 0, -36.5, 1.9, 1.9); }, FromHex(0x4FC3F7));
        } else {
            // The gradient runs in the shifted frame too, from the tips at -52 to the base at -32,
            // so it moves with the crown.
            cairo_pattern_t* gold = cairo_pattern_create_linear(0, -52, 0, -32);
            cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.95, 0.63);
            cairo_pattern_add_color_stop_rgb(gold, 1, 0.94, 0.66, 0);
            PolyPath(cr_, {{-14, -32},
                           {-15.5, -48},
                           {-7.6, -40},
                           {0, -52},
                           {7.6, -40},
                           {15.5, -48},
                           {14, -32}});
            cairo_set_source(cr_, gold);
            cairo_fill_preserve(cr_);
            cairo_pattern_destroy(gold);
            SetColour(cr_, FromHex(0xB8860B));
            cairo_stroke(cr_);
            // The band and its gems cover the lower edge of the crown and must follow its outline
            // stroke.
            Flat([&] { cairo_rectangle(cr_, -14, -35.5, 28, 4.5); }, FromHex(0xE0A000));
            Flat([&] { EllipsePath(cr_, -8, -33.3, 1.6, 1.6); }, FromHex(0x4FC3F7));
            Flat([&] { EllipsePath(cr_, 0, -33.3, 2, 2); }, FromHex(0xE91E63));
            Flat([&] { EllipsePath(cr_, 8, -33.3, 1.6, 1.6); }, FromHex(0x66BB6A));
            // These are the three upper corners of the crown polygon above; the two lists have to
            // be changed together.
            for (const Pt tip : {Pt{-15.5, -48}, Pt{0, -52}, Pt{15.5, -48}}) {
                Flat([&] { EllipsePath(cr_, tip.x, tip.y, 2, 2); }, FromHex(0xFFF8E1));
            }
        }
        cairo_restore(cr_);
    }

public:
    // Maps the sprite's 100-unit frame to pixels without the dog's growth. DrawDog() sets it after
    // construction; left at zero it could not be inverted, and DrawAura() would put the context
    // into an error state.
    cairo_matrix_t frame_{};

private:
    cairo_t* cr_;
    int level_;
    // Refers to a row of the constant table, which outlives any painter.
    const Breed& b_;
    int tier_;
    Rgb coat_, mark_, pale_, paws_, outline_;
    // Centre, half length and half height of the body, then centre, radius and width factor of the
    // head. The radius is the same for every breed, and hw_ stretches the head sideways alone.
    double bx_, by_, bl_, bh_, hx_, hy_, hr_, hw_;
    double muzzleX_, muzzleY_, muzzleRx_, muzzleRy_, eyeY_, eyeDx_;
};

// ---------------------------------------------------------------------------------------------
// Sparkles and the level badge go on top with the pen's simple shapes, in the sprite's frame.

const Color Gold = Hex(0xFFD54A);
const Color GoldDark = Hex(0xB8860B);

void DrawSparkles(Pen& pen, int tier) {
    // Sparkles start at tier 4. The count below gives 2, 4 and 6 for tiers 4 to 6; tier 7 would
    // come to 8, and the correction brings it to 6, the size of the table.
    if (tier < 4) {
        return;
    }
    static constexpr Vec2 Spots[6] = {{36, -32},  {-36, -20}, {40, 10},
                                      {-30, -42}, {30, -46},  {-42, 8}};
    const int count = std::min(6, (tier - 3) * 2 - (tier == 7 ? 2 : 0));
    for (int i = 0; i < count; ++i) {
        const float size = i % 2 == 0 ? 5.5f : 4;
        // A slightly larger dark gold copy goes underneath, which keeps the white and gold
        // sparkles visible on a light background.
        pen.Twinkle(Spots[i].x, Spots[i].y, size + 1, Paint::Solid(WithAlpha(GoldDark, 0.5f)));
        pen.Twinkle(Spots[i].x, Spots[i].y, size, Paint::Solid(i % 2 == 0 ? Hex(0xFFFFFF) : Gold));
    }
}

void DrawBadge(Pen& pen, int level, int tier) {
    const Color tint = Hex(TierColours[tier]);
    // The lower left corner of the sprite. With a radius of 11.5 the badge reaches 48.5 from the
    // centre on both axes, inside the sprite's edge at 50.
    const float x = -37, y = 37;
    pen.Circle(x, y, 11.5f, Paint::Solid(Hex(0x2B2B3A)));
    pen.Circle(x, y, 10,
               Paint::Linear(Shade(tint, 0.35f), Shade(tint, -0.25f), {x, y - 10}, {x, y + 10}));
    if (tier >= 6) {
        pen.Ring(x, y, 10.2f, 1.6f, Paint::Solid(tier == 7 ? Hex(0xFFF3A0) : Gold));
    }
    // The number is drawn twice: a wider translucent dark copy half a unit lower, then the white
    // one, so that it stays readable on pale tier colours.
    pen.Number(level, x, y + 0.2f, 9, 2.4f, Paint::Solid(Hex(0x2B2B3A, 0.6f)));
    pen.Number(level, x, y - 0.3f, 9, 2.0f, Paint::Solid(Hex(0xFFFFFF)));
}

}  // namespace

engine::Image DrawDog(int level, int size) {
    // Guards the table lookups that follow: 0 or a negative level draws the first dog and a level
    // past the end draws the last one.
    level = std::clamp(level, 1, DogLevels);
    const int tier = DogTier(level);
    Pen pen(size, size);
    cairo_t* cr = pen.Context();
    // The drawing is laid out 100 units wide around the middle. At 256 pixels one unit is 2.56
    // pixels and the middle is at 128, so the ground line y = 44 lands near pixel 241.
    const double unit = double(size) / 100.0, centre = double(size) / 2;
    // The dog grows with its level, standing on the same ground line; glow, sparkles and badge
    // keep the sprite's full size.
    const double growth = 0.9 + 0.03 * double(tier) + 0.004 * double((level - 1) % DogTierSize);
    cairo_matrix_t frame;
    cairo_matrix_init(&frame, unit, 0, 0, unit, centre, centre);
    cairo_save(cr);
    // Scaling about the centre would lift the feet of a small dog, so the shift makes up for it
    // and keeps y = 42 in place. With a growth of 0.9 it adds 4.2 units, and 42 × 0.9 + 4.2 is 42
    // again.
    cairo_translate(cr, centre, centre + (1.0 - growth) * 42.0 * unit);
    cairo_scale(cr, unit * growth, unit * growth);
    DogPainter painter(cr, level);
    painter.frame_ = frame;
    painter.Draw();
    // Drops the dog's scale before the pen sets its own transform for the sparkles and badge.
    cairo_restore(cr);

    pen.SetTransform(float(centre), float(centre), float(unit));
    DrawSparkles(pen, tier);
    DrawBadge(pen, level, tier);
    return pen.Picture();
}

}  // namespace content
