/*
 * Paints antialiased vector shapes into a pixel image by measuring, for each pixel, its signed
 * distance to the shape's edge. The shape methods turn design units into pixels with the current
 * offset and scale, then hand Fill a bounding box and a distance function, directly or through
 * Polygon and Polyline. Fill turns distance into coverage, multiplies in the clip ellipse, takes
 * the colour from PaintAt and lets Blend composite it. The transform and clip are state shared by
 * later calls, so set them before drawing; shapes stack in call order. Sprite recipes wrap all
 * this in a closure that draws only when it is run.
 */
#include "scene/content/Raster.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

namespace content {

namespace {

constexpr float Pi = 3.14159265358979f;

float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects the point on the segment and clamps the position to its ends, which gives lines their
// round caps. When a and b coincide, h stays 0 and the result is the distance to that one point.
float SegmentDistance(float px, float py, Vec2 a, Vec2 b) {
    const float bax = b.x - a.x, bay = b.y - a.y;
    const float pax = px - a.x, pay = py - a.y;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

// Signed distance to a rounded box centred on the origin with half sizes (hx, hy).
float RoundBoxDistance(float px, float py, float hx, float hy, float r) {
    // Folds the point into one quadrant and measures from the box shrunk by r, then takes r off
    // again to round the corners. With half sizes 10, r 2 and a point at (13, 0), qx is 5 and qy
    // is -8, so the result is 5 + 0 - 2 = 3.
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A close approximation of the signed distance to an axis-aligned ellipse at the origin.
float EllipseDistance(float px, float py, float rx, float ry) {
    // k0 is 1 on the outline, and dividing by k1 turns the excess into a length. For radii 20 and
    // 10 and a point at (22, 0), k0 is 1.1 and k1 is 0.055, which gives 2. Both radii are divisors
    // and must be above zero.
    const float k0 = Length(px / rx, py / ry);
    const float k1 = Length(px / (rx * rx), py / (ry * ry));
    // At the exact centre k1 is 0 and the formula would divide by it; the nearest edge is the
    // shorter radius away.
    if (k1 <= 0) {
        return -std::min(rx, ry);
    }
    return k0 * (k0 - 1.0f) / k1;
}

// Keeps the smallest squared distance to any edge and takes one root at the end. The sign flips at
// each edge crossed by a horizontal ray from the point, so an odd number of crossings means
// inside, whichever way the points wind. The last point joins back to the first; v must not be
// empty.
float PolygonDistance(float px, float py, const std::vector<Vec2>& v) {
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float sign = 1.0f;
    const size_t n = v.size();
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float len2 = ex * ex + ey * ey;
        const float h = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
        const float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // One comparison includes the end and the other leaves it out, so a ray through a shared
        // vertex is not counted for both edges that pass through it.
        const bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(d);
}

// Clamping comes first so that the rounded value fits a byte; 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

// Red is the high byte of rgb here, whereas the image's pixels hold red in the lowest byte, so the
// two kinds of number can't be interchanged.
Color Hex(std::uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
            float(rgb & 0xff) / 255.0f, alpha};
}

// t is not clamped, so values outside 0..1 run past the end colours. Alpha is mixed along with the
// colour.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float amount) {
    const Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(amount));
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Splits the hue circle into six 60-degree sectors; f is the position inside one. A hue of -30
// wraps to 330, so h is 5.5, i is 5 and f is 0.5; with s and v at 1 the default case gives (1, 0,
// 0.5).
Color Hsv(float hueDegrees, float s, float v, float alpha) {
    float h = std::fmod(hueDegrees, 360.0f);
    // fmod keeps the sign of its input, so negative hues need one more turn.
    if (h < 0) {
        h += 360.0f;
    }
    h /= 60.0f;
    const int i = int(h);
    const float f = h - float(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

// A design coordinate v lands on pixel offset + v * scale. The scale must not be zero, because
// PaintAt divides by it.
void Raster::SetTransform(float offsetX, float offsetY, float scale) {
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    scale_ = scale;
}

// Stored in pixels with the transform of this moment, so a later SetTransform does not move the
// clip. A second call replaces the first ellipse instead of intersecting with it.
void Raster::ClipEllipse(float cx, float cy, float rx, float ry) {
    clip_ = true;
    clipCx_ = offsetX_ + cx * scale_;
    clipCy_ = offsetY_ + cy * scale_;
    clipRx_ = rx * scale_;
    clipRy_ = ry * scale_;
}

Color Raster::PaintAt(const Paint& paint, float px, float py) const {
    if (paint.kind == Paint::Kind::Solid) {
        return paint.from;
    }
    // Gradient geometry is in design units; bring the pixel back into them.
    const float x = (px - offsetX_) / scale_, y = (py - offsetY_) / scale_;
    float t = 0;
    if (paint.kind == Paint::Kind::Linear) {
        const float dx = paint.p1.x - paint.p0.x, dy = paint.p1.y - paint.p0.y;
        const float len2 = dx * dx + dy * dy;
        // Projects the pixel on the line from p0 to p1: from (0, 0) to (10, 0), x = 4 gives 0.4.
        // If both ends coincide, the whole shape takes the from colour.
        t = len2 > 0 ? ((x - paint.p0.x) * dx + (y - paint.p0.y) * dy) / len2 : 0.0f;
    } else {
        t = Length(x - paint.p0.x, y - paint.p0.y) / paint.radius;
    }
    return Mix(paint.from, paint.to, Clamp01(t));
}

// Source-over compositing with straight alpha, where colour is not premultiplied. Dividing by outA
// keeps soft edges from darkening: white at half coverage on a transparent pixel stays full white
// with alpha 0.5.
void Raster::Blend(int x, int y, Color c, float coverage) {
    const float sa = c.a * coverage;
    if (sa <= 0.0f) {
        return;
    }
    std::uint32_t& dst = image_.At(x, y);
    const float dr = float(dst & 0xff) / 255.0f, dg = float((dst >> 8) & 0xff) / 255.0f,
                db = float((dst >> 16) & 0xff) / 255.0f, da = float(dst >> 24) / 255.0f;
    const float outA = sa + da * (1 - sa);
    if (outA <= 0.0f) {
        return;
    }
    const float k = da * (1 - sa);
    const float r = (c.r * sa + dr * k) / outA, g = (c.g * sa + dg * k) / outA,
                b = (c.b * sa + db * k) / outA;
    dst = engine::Rgba(ToByte(r), ToByte(g), ToByte(b), ToByte(outA));
}

// The box and the distances are in pixels. The box must hold the whole shape, since nothing
// outside it is tested beyond the one-pixel margin for the soft edge. It is cut to the image, so
// shapes may hang over the border, and one wholly outside gives empty loops.
template <typename Distance>
void Raster::Fill(float minX, float minY, float maxX, float maxY, const Distance& distance,
                  const Paint& paint) {
    const int x0 = std::max(0, int(std::floor(minX - 1))),
              y0 = std::max(0, int(std::floor(minY - 1)));
    const int x1 = std::min(image_.width - 1, int(std::ceil(maxX + 1))),
              y1 = std::min(image_.height - 1, int(std::ceil(maxY + 1)));
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f;
            // The edge fades over one pixel: a distance of -0.5 or less gives full coverage, 0
            // gives half, and 0.5 or more gives none. This is why distances must be measured after
            // scaling.
            float coverage = Clamp01(0.5f - distance(px, py));
            if (coverage <= 0.0f) {
                continue;
            }
            if (clip_) {
                coverage *=
                    Clamp01(0.5f - EllipseDistance(px - clipCx_, py - clipCy_, clipRx_, clipRy_));
                if (coverage <= 0.0f) {
                    continue;
                }
            }
            Blend(x, y, PaintAt(paint, px, py), coverage);
        }
    }
}

void Raster::Circle(float cx, float cy, float r, const Paint& paint) {
    const float x = offsetX_ + cx * scale_, y = offsetY_ + cy * scale_, rr = r * scale_;
    Fill(
        x - rr, y - rr, x + rr, y + rr,
        [&](float px, float py) { return Length(px - x, py - y) - rr; }, paint);
}

void Raster::Ellipse(float cx, float cy, float rx, float ry, const Paint& paint,
                     float rotationDegrees) {
    const float x = offsetX_ + cx * scale_, y = offsetY_ + cy * scale_;
    const float ax = rx * scale_, ay = ry * scale_, ext = std::max(ax, ay);
    // The pixel is turned by the opposite angle into the ellipse's own axes, which is simpler than
    // turning the ellipse. The box uses the larger radius both ways, so it holds the shape at any
    // rotation.
    const float c = std::cos(-rotationDegrees * Pi / 180.0f),
                s = std::sin(-rotationDegrees * Pi / 180.0f);
    Fill(
        x - ext, y - ext, x + ext, y + ext,
        [&](float px, float py) {
            const float dx = px - x, dy = py - y;
            return EllipseDistance(dx * c - dy * s, dx * s + dy * c, ax, ay);
        },
        paint);
}

// (x, y) is the corner with the smallest coordinates, not the centre. The radius is not limited
// here; half the shorter side gives fully round ends, and callers should not go beyond it.
void Raster::RoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    const float px0 = offsetX_ + x * scale_, py0 = offsetY_ + y * scale_;
    const float hw = w * scale_ / 2, hh = h * scale_ / 2, r = radius * scale_;
    const float cx = px0 + hw, cy = py0 + hh;
    Fill(
        px0, py0, px0 + 2 * hw, py0 + 2 * hh,
        [&](float px, float py) { return RoundBoxDistance(px - cx, py - cy, hw, hh, r); }, paint);
}

void Raster::RoundRectStroke(float x, float y, float w, float h, float radius, float width,
                             const Paint& paint) {
    const float px0 = offsetX_ + x * scale_, py0 = offsetY_ + y * scale_;
    const float hw = w * scale_ / 2, hh = h * scale_ / 2, r = radius * scale_;
    const float half = width * scale_ / 2, cx = px0 + hw, cy = py0 + hh;
    Fill(
        px0 - half, py0 - half, px0 + 2 * hw + half, py0 + 2 * hh + half,
        [&](float px, float py) {
            // The absolute value turns the outline into a band centred on it, half the width
            // inside and half outside, hence the box widened by half.
            return std::fabs(RoundBoxDistance(px - cx, py - cy, hw, hh, r)) - half;
        },
        paint);
}

// r is the middle of the band: r 10 with width 4 covers radii 8 to 12.
void Raster::Ring(float cx, float cy, float r, float width, const Paint& paint) {
    const float x = offsetX_ + cx * scale_, y = offsetY_ + cy * scale_;
    const float rr = r * scale_, half = width * scale_ / 2;
    Fill(
        x - rr - half, y - rr - half, x + rr + half, y + rr + half,
        [&](float px, float py) { return std::fabs(Length(px - x, py - y) - rr) - half; }, paint);
}

void Raster::Polygon(const std::vector<Vec2>& points, const Paint& paint) {
    // Fewer than three points enclose no area, and PolygonDistance reads the first point without
    // checking.
    if (points.size() < 3) {
        return;
    }
    std::vector<Vec2> p(points.size());
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (size_t i = 0; i < points.size(); ++i) {
        p[i] = {offsetX_ + points[i].x * scale_, offsetY_ + points[i].y * scale_};
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    Fill(
        minX, minY, maxX, maxY, [&](float px, float py) { return PolygonDistance(px, py, p); },
        paint);
}

void Raster::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
    Polyline({a, b}, width, paint);
}

void Raster::Polyline(const std::vector<Vec2>& points, float width, const Paint& paint) {
    if (points.empty()) {
        return;
    }
    std::vector<Vec2> p(points.size());
    const float half = width * scale_ / 2;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (size_t i = 0; i < points.size(); ++i) {
        p[i] = {offsetX_ + points[i].x * scale_, offsetY_ + points[i].y * scale_};
        minX = std::min(minX, p[i].x - half);
        maxX = std::max(maxX, p[i].x + half);
        minY = std::min(minY, p[i].y - half);
        maxY = std::max(maxY, p[i].y + half);
    }
    // A lone point is doubled so that the loop below has a segment to measure; the result is a
    // round dot.
    if (p.size() == 1) {
        p.push_back(p[0]);
    }
    Fill(
        minX, minY, maxX, maxY,
        [&](float px, float py) {
            float d = 1e9f;
            for (size_t i = 1; i < p.size(); ++i) {
                // Taking the nearest segment makes the whole path one shape, so translucent paint
                // does not darken where segments meet or cross.
                d = std::min(d, SegmentDistance(px, py, p[i - 1], p[i]));
            }
            return d - half;
        },
        paint);
}

// Outer and inner vertices alternate, and the -90 degrees puts the first tip toward smaller y.
// Five points give ten vertices 36 degrees apart. With fewer than two points, Polygon gets too few
// vertices and draws nothing.
void Raster::Star(float cx, float cy, float outer, float inner, int points, const Paint& paint,
                  float rotationDegrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = (rotationDegrees - 90.0f) * Pi / 180.0f + float(i) * Pi / float(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({cx + std::cos(angle) * r, cy + std::sin(angle) * r});
    }
    Polygon(v, paint);
}

// Two thin diamonds form the cross, each reaching size from the centre. They are blended
// separately, so translucent paint comes out denser where they overlap.
void Raster::Twinkle(float cx, float cy, float size, const Paint& paint) {
    const float w = size * 0.22f;
    Polygon({{cx, cy - size}, {cx + w, cy}, {cx, cy + size}, {cx - w, cy}}, paint);
    Polygon({{cx - size, cy}, {cx, cy - w}, {cx + size, cy}, {cx, cy + w}}, paint);
}

void Raster::Number(int value, float cx, float cy, float digitHeight, float strokeWidth,
                    const Paint& paint) {
    // Each digit is a few strokes in a box 0..1 wide and 0..2 tall; round caps make it read
    // like a friendly rounded typeface at badge sizes.
    static const std::vector<std::vector<Vec2>> Glyphs[10] = {
        {{{0.5f, 0},
          {0.95f, 0.3f},
          {0.95f, 1.7f},
          {0.5f, 2},
          {0.05f, 1.7f},
          {0.05f, 0.3f},
          {0.5f, 0}}},
        {{{0.2f, 0.4f}, {0.6f, 0}, {0.6f, 2}}},
        {{{0.05f, 0.45f}, {0.4f, 0.02f}, {0.8f, 0.05f}, {0.95f, 0.5f}, {0.05f, 2}, {1, 2}}},
        {{{0.05f, 0.2f},
          {0.5f, 0},
          {0.95f, 0.45f},
          {0.45f, 0.95f},
          {0.95f, 1.45f},
          {0.5f, 2},
          {0.05f, 1.8f}}},
        {{{0.75f, 2}, {0.75f, 0}, {0.05f, 1.4f}, {1, 1.4f}}},
        {{{0.95f, 0},
          {0.1f, 0},
          {0.05f, 0.9f},
          {0.6f, 0.8f},
          {0.95f, 1.35f},
          {0.6f, 2},
          {0.05f, 1.85f}}},
        {{{0.85f, 0.1f},
          {0.4f, 0.1f},
          {0.05f, 1},
          {0.1f, 1.75f},
          {0.5f, 2},
          {0.95f, 1.6f},
          {0.75f, 1.05f},
          {0.3f, 1.05f},
          {0.05f, 1.4f}}},
        {{{0.05f, 0}, {0.95f, 0}, {0.35f, 2}}},
        {{{0.5f, 0},
          {0.9f, 0.25f},
          {0.9f, 0.7f},
          {0.5f, 0.95f},
          {0.1f, 1.25f},
          {0.1f, 1.75f},
          {0.5f, 2},
          {0.9f, 1.75f},
          {0.9f, 1.25f},
          {0.5f, 0.95f},
          {0.1f, 0.7f},
          {0.1f, 0.25f},
          {0.5f, 0}}},
        {{{0.9f, 0.95f},
          {0.5f, 1.05f},
          {0.1f, 0.7f},
          {0.2f, 0.15f},
          {0.55f, 0},
          {0.95f, 0.35f},
          {0.9f, 1.2f},
          {0.5f, 2},
          {0.15f, 1.9f}}},
    };
    // Negative values are drawn as 0, which also keeps a minus sign out of the Glyphs index.
    const std::string digits = std::to_string(std::max(0, value));
    const float unit = digitHeight / 2.0f, advance = unit * 1.35f;
    // The gap after the last digit is taken off so that the number centres properly. For two
    // digits of height 20, unit is 10 and advance 13.5, so total is 27 - 3.5 = 23.5. The layout
    // stays in design units; Polyline applies the transform.
    const float total = advance * float(digits.size()) - (advance - unit);
    float x = cx - total / 2;
    const float y = cy - digitHeight / 2;
    for (const char ch : digits) {
        for (const auto& stroke : Glyphs[ch - '0']) {
            std::vector<Vec2> pts;
            for (const Vec2& p : stroke) {
                pts.push_back({x + p.x * unit, y + p.y * unit});
            }
            Polyline(pts, strokeWidth, paint);
        }
        x += advance;
    }
}

// Skips pixels less than about half opaque and keeps the top four bits of each channel, so near
// shades count once: 0x50 and 0x5F fall together, 0x5F and 0x60 do not.
int CountColours(const engine::Image& image) {
    std::unordered_set<std::uint32_t> seen;
    for (const std::uint32_t p : image.pixels) {
        if ((p >> 24) >= 128) {
            seen.insert((p & 0xf0f0f0u));
        }
    }
    return int(seen.size());
}

// Only stores the recipe; draw runs when the recipe is called, so whatever it captures by
// reference must still be alive then.
void AddRasterSprite(std::vector<SpriteRecipe>& out, std::string path, int w, int h,
                     std::function<void(Raster&)> draw) {
    out.push_back({std::move(path), w, h, [w, h, draw = std::move(draw)] {
                       engine::Image image(w, h, 0);
                       Raster r(image);
                       // The shorter side spans 100 design units, measured from the (0, 0) corner.
                       // At 128 by 128 the scale is 1.28 and (50, 50) is the centre; at 200 by 100
                       // the design area is 200 wide, with its centre at (100, 50).
                       r.SetTransform(0, 0, float(std::min(w, h)) / 100.0f);
                       draw(r);
                       return image;
                   }});
}

}  // namespace content
