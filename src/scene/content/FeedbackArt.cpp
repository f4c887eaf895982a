#include "scene/content/FeedbackArt.h"

#include <cmath>
#include <vector>

#include "scene/content/Pen.h"

namespace content {

engine::Image DrawAwayBadge() {
    constexpr int Size = AwayBadgeSize;
    Pen pen(Size, Size);
    const Color blue = Hex(0x2F8FE0), white = Hex(0xFFFFFF);
    pen.Circle(48, 51, 42, Paint::Solid(Hex(0x0C2A4A, 0.45f)));
    pen.Circle(48, 48, 42, Paint::Solid(white));
    pen.Circle(48, 48, 37, Paint::Linear(Shade(blue, 0.25f), Shade(blue, -0.2f), {0, 10}, {0, 86}));
    // A loop round the track, open at the top right where its arrow head points on.
    std::vector<Vec2> loop;
    constexpr float Pi = 3.14159265f;
    for (int i = 0; i <= 28; ++i) {
        const float a = -Pi * 0.32f - float(i) / 28 * Pi * 1.5f;
        loop.push_back({48 + std::cos(a) * 22, 48 + std::sin(a) * 22});
    }
    pen.Polyline(loop, 7.5f, Paint::Solid(white));
    const float end = -Pi * 0.32f;
    const Vec2 tip{48 + std::cos(end) * 22, 48 + std::sin(end) * 22};
    // The head points along the loop's direction at its start (clockwise as drawn).
    const Vec2 along{-std::sin(end), std::cos(end)};
    const Vec2 across{std::cos(end), std::sin(end)};
    pen.Polygon({{tip.x + along.x * 11, tip.y + along.y * 11},
                 {tip.x - along.x * 3 + across.x * 11, tip.y - along.y * 3 + across.y * 11},
                 {tip.x - along.x * 3 - across.x * 11, tip.y - along.y * 3 - across.y * 11}},
                Paint::Solid(white));
    pen.Circle(48, 48, 6, Paint::Solid(white));
    return pen.Picture();
}

}  // namespace content
