#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Image.h"
#include "scene/content/ContentLibrary.h"

// Cairo's drawing context, declared as cairo.h declares it, so that art files that only use the
// pen's shapes do not read all of Cairo.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace content {

/// A colour with channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

/// A colour from 0xRRGGBB and an alpha from 0 to 1.
Color Hex(std::uint32_t rgb, float alpha = 1.0f);
/// Linear mix from a (t = 0) to b (t = 1).
Color Mix(Color a, Color b, float t);
/// The same colour, lighter (amount > 0, towards white) or darker (amount < 0, towards black).
Color Shade(Color c, float amount);
Color WithAlpha(Color c, float alpha);
/// A colour from hue (degrees), saturation and value (0 to 1).
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);

struct Vec2 {
    float x = 0, y = 0;
};

/// How a shape is filled: one colour, a linear gradient between two points or a radial gradient
/// from a centre out to a radius. Gradient points are in the same units as the shape.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from, to;
    Vec2 p0, p1;
    float radius = 1;

    static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1}; }
    static Paint Linear(Color from, Color to, Vec2 p0, Vec2 p1) {
        return {Kind::Linear, from, to, p0, p1, 1};
    }
    static Paint Radial(Color inner, Color outer, Vec2 centre, float radius) {
        return {Kind::Radial, inner, outer, centre, {}, radius};
    }
};

/// The game's simple shapes, drawn antialiased with Cairo onto a picture of its own. Shapes are
/// given in design units that a transform (offset and scale) maps to pixels, so one drawing
/// routine can paint the same picture at any size; line widths are in design units too.
class Pen {
public:
    /// A transparent picture of width × height pixels; the transform starts as pixels.
    Pen(int width, int height);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    /// Pixel = offset + design * scale.
    void SetTransform(float offsetX, float offsetY, float scale);
    /// Limits drawing to the inside of an ellipse (design units) until ClearClip.
    void ClipEllipse(float cx, float cy, float rx, float ry);
    void ClearClip();

    void Circle(float cx, float cy, float r, const Paint& paint);
    /// An ellipse turned by rotationDegrees (clockwise on screen) around its centre.
    void Ellipse(float cx, float cy, float rx, float ry, const Paint& paint,
                 float rotationDegrees = 0);
    void RoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    /// A rounded rectangle's outline of the given width (centred on the edge).
    void RoundRectStroke(float x, float y, float w, float h, float radius, float width,
                         const Paint& paint);
    void Ring(float cx, float cy, float r, float width, const Paint& paint);
    /// A simple polygon in any winding (even-odd inside test).
    void Polygon(const std::vector<Vec2>& points, const Paint& paint);
    /// A line with round caps.
    void Line(Vec2 a, Vec2 b, float width, const Paint& paint);
    /// Connected lines with round caps and joins.
    void Polyline(const std::vector<Vec2>& points, float width, const Paint& paint);
    /// A star with the given number of points; rotationDegrees 0 puts a point straight up.
    void Star(float cx, float cy, float outer, float inner, int points, const Paint& paint,
              float rotationDegrees = 0);
    /// A four-pointed twinkle (two thin diamonds), used for sparkles.
    void Twinkle(float cx, float cy, float size, const Paint& paint);
    /// Decimal digits drawn as round strokes, centred on (cx, cy), digitHeight tall.
    void Number(int value, float cx, float cy, float digitHeight, float strokeWidth,
                const Paint& paint);

    /// The Cairo context, for art that draws its own paths. The pen's transform and clip are
    /// in it; the pen's shapes set their own fill rule and line style each time they draw.
    cairo_t* Context() { return cr_; }
    /// The picture drawn so far, in the engine's straight-alpha pixels.
    engine::Image Picture() const;

private:
    void SetSource(const Paint& paint);
    /// Fills and clears the current path.
    void Fill(const Paint& paint);
    /// Strokes and clears the current path with round caps and joins.
    void Stroke(const Paint& paint, float width);

    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    bool clipped_ = false;
};

/// The number of distinct opaque-ish colours in an image (alpha ≥ 128, quantised to 4 bits a
/// channel): a rough measure of how rich a picture is.
int CountColours(const engine::Image& image);

/// Adds a sprite drawn with a Pen in design units, 100 across the shorter side of its
/// w × h pixels, when its pixels are first wanted.
void AddPenSprite(std::vector<SpriteRecipe>& out, std::string path, int w, int h,
                  std::function<void(Pen&)> draw);

}  // namespace content
