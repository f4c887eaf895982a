// The headless program draws nothing in an ordinary run: a sprite's pixels are made only when
// they are first wanted (a picture written to a file, the simulator's charts), and a headless
// game asks only for sizes. Linking Cairo would load it and the eighteen libraries it brings at
// every start anyway, so this program opens Cairo at its first drawing call instead.
//
// Each Cairo function the game calls is defined here under its own name and hands the call on
// to the library's; cairo.h's declarations check that every signature is Cairo's. A new Cairo
// call elsewhere in the game fails this program's link (an undefined cairo_... function) until
// it is added here. The window, the tests and the browser link Cairo itself.
#include <cairo.h>

#include <stdexcept>
#include <string>

#include "platform/desktop/SharedLibrary.h"

namespace {

/// Cairo's function `name`, with the library opened on the first call; throws when Cairo is not
/// installed (the game cannot draw at all then).
template <typename Function>
Function* CairoFunction(const char* name) {
    static platform::SharedLibrary library("libcairo.so.2");
    Function* function = library.Get<Function>(name);
    if (!function) {
        throw std::runtime_error("cannot draw without Cairo: " + library.Error());
    }
    return function;
}

}  // namespace

/// The library's function of the same name, looked up once, as `call`.
#define LAPDOGS_CAIRO_FUNCTION(name) \
    static decltype(&name) const call = CairoFunction<decltype(name)>(#name)

extern "C" {

void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
    LAPDOGS_CAIRO_FUNCTION(cairo_arc);
    call(cr, xc, yc, radius, angle1, angle2);
}

void cairo_arc_negative(cairo_t* cr, double xc, double yc, double radius, double angle1,
                        double angle2) {
    LAPDOGS_CAIRO_FUNCTION(cairo_arc_negative);
    call(cr, xc, yc, radius, angle1, angle2);
}

void cairo_clip(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_clip);
    call(cr);
}

void cairo_close_path(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_close_path);
    call(cr);
}

cairo_t* cairo_create(cairo_surface_t* target) {
    LAPDOGS_CAIRO_FUNCTION(cairo_create);
    return call(target);
}

void cairo_curve_to(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    LAPDOGS_CAIRO_FUNCTION(cairo_curve_to);
    call(cr, x1, y1, x2, y2, x3, y3);
}

void cairo_destroy(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_destroy);
    call(cr);
}

void cairo_fill(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_fill);
    call(cr);
}

void cairo_fill_preserve(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_fill_preserve);
    call(cr);
}

void cairo_identity_matrix(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_identity_matrix);
    call(cr);
}

cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
    LAPDOGS_CAIRO_FUNCTION(cairo_image_surface_create);
    return call(format, width, height);
}

unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
    LAPDOGS_CAIRO_FUNCTION(cairo_image_surface_get_data);
    return call(surface);
}

int cairo_image_surface_get_stride(cairo_surface_t* surface) {
    LAPDOGS_CAIRO_FUNCTION(cairo_image_surface_get_stride);
    return call(surface);
}

void cairo_line_to(cairo_t* cr, double x, double y) {
    LAPDOGS_CAIRO_FUNCTION(cairo_line_to);
    call(cr, x, y);
}

void cairo_matrix_init(cairo_matrix_t* matrix, double xx, double yx, double xy, double yy,
                       double x0, double y0) {
    LAPDOGS_CAIRO_FUNCTION(cairo_matrix_init);
    call(matrix, xx, yx, xy, yy, x0, y0);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
    LAPDOGS_CAIRO_FUNCTION(cairo_move_to);
    call(cr, x, y);
}

void cairo_new_path(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_new_path);
    call(cr);
}

void cairo_new_sub_path(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_new_sub_path);
    call(cr);
}

void cairo_paint(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_paint);
    call(cr);
}

void cairo_path_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2) {
    LAPDOGS_CAIRO_FUNCTION(cairo_path_extents);
    call(cr, x1, y1, x2, y2);
}

void cairo_pattern_add_color_stop_rgb(cairo_pattern_t* pattern, double offset, double red,
                                      double green, double blue) {
    LAPDOGS_CAIRO_FUNCTION(cairo_pattern_add_color_stop_rgb);
    call(pattern, offset, red, green, blue);
}

void cairo_pattern_add_color_stop_rgba(cairo_pattern_t* pattern, double offset, double red,
                                       double green, double blue, double alpha) {
    LAPDOGS_CAIRO_FUNCTION(cairo_pattern_add_color_stop_rgba);
    call(pattern, offset, red, green, blue, alpha);
}

cairo_pattern_t* cairo_pattern_create_linear(double x0, double y0, double x1, double y1) {
    LAPDOGS_CAIRO_FUNCTION(cairo_pattern_create_linear);
    return call(x0, y0, x1, y1);
}

cairo_pattern_t* cairo_pattern_create_radial(double cx0, double cy0, double radius0, double cx1,
                                             double cy1, double radius1) {
    LAPDOGS_CAIRO_FUNCTION(cairo_pattern_create_radial);
    return call(cx0, cy0, radius0, cx1, cy1, radius1);
}

void cairo_pattern_destroy(cairo_pattern_t* pattern) {
    LAPDOGS_CAIRO_FUNCTION(cairo_pattern_destroy);
    call(pattern);
}

void cairo_pattern_set_extend(cairo_pattern_t* pattern, cairo_extend_t extend) {
    LAPDOGS_CAIRO_FUNCTION(cairo_pattern_set_extend);
    call(pattern, extend);
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
    LAPDOGS_CAIRO_FUNCTION(cairo_rectangle);
    call(cr, x, y, width, height);
}

void cairo_reset_clip(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_reset_clip);
    call(cr);
}

void cairo_restore(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_restore);
    call(cr);
}

void cairo_rotate(cairo_t* cr, double angle) {
    LAPDOGS_CAIRO_FUNCTION(cairo_rotate);
    call(cr, angle);
}

void cairo_save(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_save);
    call(cr);
}

void cairo_scale(cairo_t* cr, double sx, double sy) {
    LAPDOGS_CAIRO_FUNCTION(cairo_scale);
    call(cr, sx, sy);
}

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
    LAPDOGS_CAIRO_FUNCTION(cairo_select_font_face);
    call(cr, family, slant, weight);
}

void cairo_set_dash(cairo_t* cr, const double* dashes, int num_dashes, double offset) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_dash);
    call(cr, dashes, num_dashes, offset);
}

void cairo_set_fill_rule(cairo_t* cr, cairo_fill_rule_t fill_rule) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_fill_rule);
    call(cr, fill_rule);
}

void cairo_set_font_size(cairo_t* cr, double size) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_font_size);
    call(cr, size);
}

void cairo_set_line_cap(cairo_t* cr, cairo_line_cap_t line_cap) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_line_cap);
    call(cr, line_cap);
}

void cairo_set_line_join(cairo_t* cr, cairo_line_join_t line_join) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_line_join);
    call(cr, line_join);
}

void cairo_set_line_width(cairo_t* cr, double width) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_line_width);
    call(cr, width);
}

void cairo_set_source(cairo_t* cr, cairo_pattern_t* source) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_source);
    call(cr, source);
}

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_source_rgb);
    call(cr, red, green, blue);
}

void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
    LAPDOGS_CAIRO_FUNCTION(cairo_set_source_rgba);
    call(cr, red, green, blue, alpha);
}

void cairo_show_text(cairo_t* cr, const char* utf8) {
    LAPDOGS_CAIRO_FUNCTION(cairo_show_text);
    call(cr, utf8);
}

void cairo_stroke(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_stroke);
    call(cr);
}

void cairo_stroke_preserve(cairo_t* cr) {
    LAPDOGS_CAIRO_FUNCTION(cairo_stroke_preserve);
    call(cr);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
    LAPDOGS_CAIRO_FUNCTION(cairo_surface_destroy);
    call(surface);
}

void cairo_surface_flush(cairo_surface_t* surface) {
    LAPDOGS_CAIRO_FUNCTION(cairo_surface_flush);
    call(surface);
}

cairo_status_t cairo_surface_write_to_png(cairo_surface_t* surface, const char* filename) {
    LAPDOGS_CAIRO_FUNCTION(cairo_surface_write_to_png);
    return call(surface, filename);
}

void cairo_transform(cairo_t* cr, const cairo_matrix_t* matrix) {
    LAPDOGS_CAIRO_FUNCTION(cairo_transform);
    call(cr, matrix);
}

void cairo_translate(cairo_t* cr, double tx, double ty) {
    LAPDOGS_CAIRO_FUNCTION(cairo_translate);
    call(cr, tx, ty);
}

}  // extern "C"
