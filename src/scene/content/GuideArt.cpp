#include "scene/content/GuideArt.h"

#include <cmath>

#include "scene/content/Pen.h"

namespace content {

engine::Image DrawGuideCoach() {
    Pen pen(CoachSpriteSize, CoachSpriteSize);
    // Design units: 100 across the picture.
    pen.SetTransform(0, 0, float(CoachSpriteSize) / 100.0f);
    const Color outline = Hex(0x3B2616);
    const Color fur = Hex(0xE3A867), furDark = Hex(0xB97A3C), cream = Hex(0xFFF3DF);
    const Color ear = Hex(0x7A4A24), shirt = Hex(0x2F8FE0), cap = Hex(0xE8473C);

    // Shoulders in a blue team shirt with a white collar.
    pen.RoundRect(18, 72, 64, 34, 16, Paint::Solid(outline));
    pen.RoundRect(20, 74, 60, 32, 14,
                  Paint::Linear(Shade(shirt, 0.2f), Shade(shirt, -0.25f), {0, 74}, {0, 100}));
    pen.Polygon({{40, 74}, {50, 84}, {60, 74}}, Paint::Solid(Hex(0xFFFFFF)));
    // The waving paw at the right, raised beside the head.
    pen.Line({74, 84}, {88, 58}, 11, Paint::Solid(outline));
    pen.Line({74, 84}, {88, 58}, 8, Paint::Solid(shirt));
    pen.Circle(89, 54, 8, Paint::Solid(outline));
    pen.Circle(89, 54, 6.6f, Paint::Solid(fur));
    for (int i = 0; i < 3; ++i) {
        pen.Circle(84.5f + 4.5f * float(i), 48.5f, 2.2f, Paint::Solid(cream));
    }
    // Motion marks of the wave.
    pen.Line({95, 40}, {98, 36}, 1.6f, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
    pen.Line({97, 47}, {99.5f, 45}, 1.6f, Paint::Solid(Hex(0xFFFFFF, 0.9f)));

    // Long floppy ears behind the head.
    pen.Ellipse(26, 50, 10, 19, Paint::Solid(outline), 14);
    pen.Ellipse(26, 50, 8.4f, 17.4f, Paint::Linear(ear, Shade(ear, -0.25f), {20, 34}, {30, 68}),
                14);
    pen.Ellipse(74, 50, 10, 19, Paint::Solid(outline), -14);
    pen.Ellipse(74, 50, 8.4f, 17.4f, Paint::Linear(ear, Shade(ear, -0.25f), {70, 34}, {80, 68}),
                -14);
    // The head.
    pen.Ellipse(50, 46, 24, 25, Paint::Solid(outline));
    pen.Ellipse(50, 46, 22.4f, 23.4f, Paint::Radial(Shade(fur, 0.15f), furDark, {46, 40}, 30));
    // A white blaze down the face and the muzzle.
    pen.Ellipse(50, 42, 5, 14, Paint::Solid(cream));
    pen.Ellipse(50, 58, 13, 10, Paint::Solid(cream));
    // Eyes with a shine, and friendly brows.
    for (float x : {41.0f, 59.0f}) {
        pen.Ellipse(x, 46, 3.6f, 4.4f, Paint::Solid(outline));
        pen.Circle(x + 1.1f, 44.6f, 1.3f, Paint::Solid(Hex(0xFFFFFF)));
    }
    pen.Line({37, 39}, {44, 38}, 1.8f, Paint::Solid(Shade(furDark, -0.4f)));
    pen.Line({56, 38}, {63, 39}, 1.8f, Paint::Solid(Shade(furDark, -0.4f)));
    // Nose and an open smile with a tongue.
    pen.Ellipse(50, 53.5f, 4.6f, 3.4f, Paint::Solid(outline));
    pen.Circle(48.6f, 52.6f, 1.1f, Paint::Solid(Hex(0xFFFFFF, 0.7f)));
    pen.Polygon({{43, 59}, {57, 59}, {54, 65}, {50, 66.5f}, {46, 65}}, Paint::Solid(Hex(0x7A2222)));
    pen.Ellipse(50, 64.2f, 3.4f, 2.4f, Paint::Solid(Hex(0xF27A8A)));
    pen.Polyline({{43, 59}, {50, 60.5f}, {57, 59}}, 1.5f, Paint::Solid(outline));
    // Blush.
    pen.Circle(36, 54, 3.2f, Paint::Solid(Hex(0xFF8A8A, 0.4f)));
    pen.Circle(64, 54, 3.2f, Paint::Solid(Hex(0xFF8A8A, 0.4f)));

    // The coach's red cap with its visor and a white paw badge.
    pen.Ellipse(50, 27, 22, 12, Paint::Solid(outline));
    pen.Ellipse(50, 27, 20.4f, 10.6f,
                Paint::Linear(Shade(cap, 0.25f), Shade(cap, -0.15f), {0, 16}, {0, 34}));
    pen.RoundRect(27, 28, 46, 6, 3, Paint::Solid(outline));
    pen.RoundRect(28, 29, 44, 4, 2, Paint::Solid(Shade(cap, -0.3f)));
    pen.Circle(50, 22, 4.2f, Paint::Solid(Hex(0xFFFFFF)));
    pen.Circle(50, 22.6f, 2, Paint::Solid(cap));
    pen.Circle(50, 15.4f, 2.2f, Paint::Solid(Shade(cap, -0.2f)));

    // A whistle on a yellow cord.
    pen.Polyline({{40, 74}, {44, 84}, {50, 88}}, 1.4f, Paint::Solid(Hex(0xFFD23F)));
    pen.Polyline({{60, 74}, {56, 84}, {50, 88}}, 1.4f, Paint::Solid(Hex(0xFFD23F)));
    pen.RoundRect(45, 87, 11, 6, 3, Paint::Solid(outline));
    pen.RoundRect(46, 88, 9, 4, 2, Paint::Linear(Hex(0xF2F4F7), Hex(0x9AA3AE), {0, 88}, {0, 92}));
    pen.Circle(47.5f, 90, 1, Paint::Solid(outline));
    return pen.Picture();
}

engine::Image DrawGuideHand() {
    Pen pen(HandSpriteSize, HandSpriteSize);
    pen.SetTransform(0, 0, float(HandSpriteSize) / 100.0f);
    const Color outline = Hex(0x2A2A3A), glove = Hex(0xFFFFFF), shade = Hex(0xDCE3EE);
    const Paint fill = Paint::Linear(glove, shade, {30, 0}, {80, 100});
    // A soft shadow so the hand reads on the lawn and on the panels.
    pen.RoundRect(31, 42, 46, 50, 18, Paint::Solid(Hex(0x000000, 0.22f)));
    // Outline first, then the white glove over it.
    pen.RoundRect(42, 2, 18, 52, 9, Paint::Solid(outline));    // index finger
    pen.RoundRect(27, 38, 48, 50, 17, Paint::Solid(outline));  // palm with folded fingers
    pen.Ellipse(25, 56, 10, 16, Paint::Solid(outline), -35);   // thumb
    pen.RoundRect(44.5f, 4.5f, 13, 48, 6.5f, fill);
    pen.RoundRect(29.5f, 40.5f, 43, 45, 14.5f, fill);
    pen.Ellipse(25.6f, 56, 7.6f, 13.4f, fill, -35);
    // The folded fingers' creases and the cuff.
    pen.Line({58, 48}, {70, 48}, 2, Paint::Solid(outline));
    pen.Line({58, 60}, {71, 60}, 2, Paint::Solid(outline));
    pen.Line({58, 72}, {70, 72}, 2, Paint::Solid(outline));
    pen.RoundRect(30, 84, 42, 12, 5, Paint::Solid(outline));
    pen.RoundRect(32, 86, 38, 8, 4, Paint::Solid(Hex(0x2F8FE0)));
    // The fingertip's highlight.
    pen.Ellipse(48, 12, 2, 4, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
    return pen.Picture();
}

engine::Image DrawGuideTapRing() {
    Pen pen(HandSpriteSize, HandSpriteSize);
    pen.SetTransform(0, 0, float(HandSpriteSize) / 100.0f);
    pen.Ring(50, 50, 40, 9, Paint::Solid(Hex(0xFFE066, 0.5f)));
    pen.Ring(50, 50, 40, 4, Paint::Solid(Hex(0xFFFFFF)));
    return pen.Picture();
}

void AddGuideSprites(std::vector<SpriteRecipe>& out) {
    out.push_back(
        {"Sprites/Guide/Coach", CoachSpriteSize, CoachSpriteSize, [] { return DrawGuideCoach(); }});
    out.push_back(
        {"Sprites/Guide/Hand", HandSpriteSize, HandSpriteSize, [] { return DrawGuideHand(); }});
    out.push_back(
        {"Sprites/Guide/Tap", HandSpriteSize, HandSpriteSize, [] { return DrawGuideTapRing(); }});
}

}  // namespace content
