/*
 * Turns simple shapes into pixels: a shape lays a path on the Cairo context, then Fill or Stroke
 * sets the paint and uses the path up, so the next shape starts from an empty one. Transform and
 * clip live in that context and hold for what is drawn afterwards, so they must be set before the
 * shapes they should affect. Picture copies the surface into an engine image and leaves the pen
 * usable. AddPenSprite wraps the whole sequence in a recipe that runs later.
 */
#include "scene/content/Pen.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

namespace content {

namespace {

constexpr double Pi = 3.14159265358979;

void AddStop(cairo_pattern_t* pattern, double offset, Color c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

// Needs at least one point, since it reads points[0] unchecked; Polygon and Polyline return early
// to guarantee that. The path is left open, and a caller that wants an area closes it.
void PathThrough(cairo_t* cr, const std::vector<Vec2>& points) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
}

void RoundRectPath(cairo_t* cr, float x, float y, float w, float h, float radius) {
    // The radius is held to half the shorter side, so opposite corners never overlap: a 40 × 20
    // box asked for radius 15 gets 10 and becomes a capsule.
    const double r = std::clamp(double(radius), 0.0, std::min(double(w), double(h)) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles run clockwise on screen, starting at the top right
    // corner. Cairo joins each arc to the previous one with a straight line, which draws the
    // sides.
    cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
    cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

// A unit circle stretched to the ellipse and turned; the path keeps its place when the
// stretching is undone, so the paint that follows is in plain design units.
void EllipsePath(cairo_t* cr, float cx, float cy, float rx, float ry, float rotationDegrees) {
    cairo_save(cr);
    // Cairo applies the last call to a point first: the unit circle is stretched, then turned,
    // then moved. Turning before stretching would skew the ellipse instead of rotating it.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotationDegrees * Pi / 180.0);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

// Each byte is divided by 255, so 0x6FB552 (111, 181, 82) becomes about (0.44, 0.71, 0.32).
Color Hex(std::uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
            float(rgb & 0xff) / 255.0f, alpha};
}

// Alpha is mixed like the other channels, and t is not clamped: values outside 0 to 1 run past the
// two colours.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float amount) {
    // The target takes the colour's own alpha, so the mix changes brightness but not opacity. With
    // amount 0.45 a channel of 0.2 moves 45% of the way to 1 and becomes 0.56.
    const Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(amount));
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color Hsv(float hueDegrees, float s, float v, float alpha) {
    float h = std::fmod(hueDegrees, 360.0f);
    // fmod keeps the sign of its input, so a hue of -30 stays -30 here and is moved up to 330.
    if (h < 0) {
        h += 360.0f;
    }
    h /= 60.0f;
    // The hue circle has six sectors of 60 degrees: i is the sector and f the position within it.
    // Hue 210 at full saturation and value gives 3.5, so i = 3, f = 0.5, p = 0, q = 0.5 and the
    // result is (0, 0.5, 1).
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

// The context is created from surface_, so surface_ must stay declared before cr_ in the class:
// members are initialised in declaration order, whatever the order of this list.
Pen::Pen(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Pen::~Pen() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Pen::SetTransform(float offsetX, float offsetY, float scale) {
    // Starting from identity makes each call replace the last transform rather than add to it.
    // Translating before scaling keeps the offset in pixels: offset 10 and scale 1.28 put design
    // 50 at 10 + 64 = 74.
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, offsetX, offsetY);
    cairo_scale(cr_, scale, scale);
}

void Pen::ClipEllipse(float cx, float cy, float rx, float ry) {
    // cairo_clip intersects with the clip already in force, so the old one is dropped first and a
    // second call replaces the ellipse. The clip is fixed in pixels once set; a later SetTransform
    // does not move it.
    cairo_reset_clip(cr_);
    EllipsePath(cr_, cx, cy, rx, ry, 0);
    cairo_clip(cr_);
    clipped_ = true;
}

void Pen::ClearClip() {
    if (clipped_) {
        cairo_reset_clip(cr_);
        clipped_ = false;
    }
}

// Cairo ties a gradient to the transform in force when it becomes the source, so this runs under
// the same transform as the shape, and gradient points share its units.
void Pen::SetSource(const Paint& paint) {
    cairo_pattern_t* pattern = nullptr;
    switch (paint.kind) {
        case Paint::Kind::Solid:
            cairo_set_source_rgba(cr_, paint.from.r, paint.from.g, paint.from.b, paint.from.a);
            break;
        case Paint::Kind::Linear:
            pattern = cairo_pattern_create_linear(paint.p0.x, paint.p0.y, paint.p1.x, paint.p1.y);
            break;
        case Paint::Kind::Radial:
            // The inner circle has radius 0, so `from` sits exactly at the centre and `to` is
            // reached at paint.radius.
            pattern = cairo_pattern_create_radial(paint.p0.x, paint.p0.y, 0, paint.p0.x, paint.p0.y,
                                                  paint.radius);
            break;
    }
    if (pattern != nullptr) {
        // Beyond its ends a gradient keeps its end colours.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        AddStop(pattern, 0, paint.from);
        AddStop(pattern, 1, paint.to);
        cairo_set_source(cr_, pattern);
        // The context holds its own reference to the pattern, so dropping ours here frees nothing
        // still in use.
        cairo_pattern_destroy(pattern);
    }
}

void Pen::Fill(const Paint& paint) {
    SetSource(paint);
    // A polygon may cross itself: even-odd decides what is inside, the same for every shape.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
}

void Pen::Stroke(const Paint& paint, float width) {
    // Colour, width, cap and join are set on every call, so nothing left in the context by an
    // earlier shape or by Context() users shows through.
    SetSource(paint);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void Pen::Circle(float cx, float cy, float r, const Paint& paint) {
    // Begins a fresh subpath, without which cairo_arc would draw a line from any current point to
    // the start of the circle.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * Pi);
    Fill(paint);
}

void Pen::Ellipse(float cx, float cy, float rx, float ry, const Paint& paint,
                  float rotationDegrees) {
    EllipsePath(cr_, cx, cy, rx, ry, rotationDegrees);
    Fill(paint);
}

void Pen::RoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    RoundRectPath(cr_, x, y, w, h, radius);
    Fill(paint);
}

void Pen::RoundRectStroke(float x, float y, float w, float h, float radius, float width,
                          const Paint& paint) {
    RoundRectPath(cr_, x, y, w, h, radius);
    Stroke(paint, width);
}

// The width is centred on r: r = 46 with width 6 covers radii 43 to 49.
void Pen::Ring(float cx, float cy, float r, float width, const Paint& paint) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * Pi);
    cairo_close_path(cr_);
    Stroke(paint, width);
}

void Pen::Polygon(const std::vector<Vec2>& points, const Paint& paint) {
    // Fewer than three points enclose no area, so nothing is drawn; this also keeps PathThrough
    // from reading an empty list.
    if (points.size() < 3) {
        return;
    }
    PathThrough(cr_, points);
    cairo_close_path(cr_);
    Fill(paint);
}

void Pen::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
    Polyline({a, b}, width, paint);
}

void Pen::Polyline(const std::vector<Vec2>& points, float width, const Paint& paint) {
    if (points.empty()) {
        return;
    }
    PathThrough(cr_, points);
    if (points.size() == 1) {
        // A single point is a dot as wide as the line: a round cap on a line of no length.
        cairo_line_to(cr_, points[0].x, points[0].y);
    }
    Stroke(paint, width);
}

void Pen::Star(float cx, float cy, float outer, float inner, int points, const Paint& paint,
               float rotationDegrees) {
    std::vector<Vec2> v;
    // Vertices alternate between the outer and inner radius, so five points give ten vertices 36
    // degrees apart. Angle 0 points right in Cairo, and the -90 turns the first outer vertex to
    // the top.
    for (int i = 0; i < points * 2; ++i) {
        const double angle =
            (rotationDegrees - 90.0) * Pi / 180.0 + double(i) * Pi / double(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({cx + float(std::cos(angle)) * r, cy + float(std::sin(angle)) * r});
    }
    Polygon(v, paint);
}

void Pen::Twinkle(float cx, float cy, float size, const Paint& paint) {
    const float w = size * 0.22f;
    // The diamonds are filled one after the other because in a single even-odd path their shared
    // centre would count as outside and stay empty. A translucent paint therefore looks denser in
    // the middle.
    Polygon({{cx, cy - size}, {cx + w, cy}, {cx, cy + size}, {cx - w, cy}}, paint);
    Polygon({{cx - size, cy}, {cx, cy - w}, {cx + size, cy}, {cx, cy + w}}, paint);
}

void Pen::Number(int value, float cx, float cy, float digitHeight, float strokeWidth,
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
    // Negative values are drawn as 0, so the string holds digits only and ch - '0' stays within
    // the ten glyphs.
    const std::string digits = std::to_string(std::max(0, value));
    const float unit = digitHeight / 2.0f, advance = unit * 1.35f;
    // The gap after the last digit is taken off so that the visible width is centred. For 42 at
    // height 20, unit is 10 and advance 13.5, so total is 27 - 3.5 = 23.5 and the first digit
    // starts 11.75 left of cx.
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

engine::Image Pen::Picture() const {
    // Cairo keeps premultiplied 0xAARRGGBB words; the engine wants straight 0xAABBGGRR.
    cairo_surface_flush(surface_);
    engine::Image image(width_, height_, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // Rows are stepped by Cairo's stride in bytes, which need not equal width × 4.
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Fully transparent pixels keep the 0 the image was filled with, and skipping them
            // avoids dividing by zero below.
            if (a == 0) {
                continue;
            }
            // Undoes the premultiplication, with a / 2 added to round to nearest: at alpha 128 a
            // stored 64 gives (16320 + 64) / 128 = 128. The cap keeps a channel from spilling into
            // its neighbour's byte.
            auto straight = [a](std::uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
            const std::uint32_t r = straight((p >> 16) & 0xff), g = straight((p >> 8) & 0xff),
                                b = straight(p & 0xff);
            image.At(x, y) = (a << 24) | (b << 16) | (g << 8) | r;
        }
    }
    return image;
}

int CountColours(const engine::Image& image) {
    std::unordered_set<std::uint32_t> seen;
    for (const std::uint32_t p : image.pixels) {
        if ((p >> 24) >= 128) {
            // The mask drops alpha and the low four bits of each channel, so 0x12 and 0x1F both
            // count as 0x10.
            seen.insert((p & 0xf0f0f0u));
        }
    }
    return int(seen.size());
}

// The recipe owns copies of the size and the drawing function, and each run uses a new Pen.
// Anything `draw` captures by reference must outlive the recipe. The shorter side sets the scale:
// 96 × 128 pixels give 0.96, so the picture is 100 units wide and about 133 tall.
void AddPenSprite(std::vector<SpriteRecipe>& out, std::string path, int w, int h,
                  std::function<void(Pen&)> draw) {
    out.push_back({std::move(path), w, h, [w, h, draw = std::move(draw)] {
                       Pen pen(w, h);
                       pen.SetTransform(0, 0, float(std::min(w, h)) / 100.0f);
                       draw(pen);
                       return pen.Picture();
                   }});
}

}  // namespace content
