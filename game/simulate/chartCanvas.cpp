#include "game/simulate/chartCanvas.hpp"

#include <cmath>

namespace vorpido::simulate {
namespace {

constexpr const char* kFont = "DejaVu Sans";
constexpr double kDash[] = {7, 4};

} // namespace

void Canvas::colour(Colour c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::font(double size, bool bold) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

double Canvas::textWidth(const std::string& words) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, words.c_str(), &extents);
    return extents.x_advance;
}

void Canvas::text(double x, double y, const std::string& words, double align) {
    cairo_move_to(cr_, x - textWidth(words) * align, y);
    cairo_show_text(cr_, words.c_str());
}

void Canvas::upwardText(double x, double y, const std::string& words) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, -M_PI / 2);
    text(0, 0, words, 0.5);
    cairo_restore(cr_);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, bool dashed) {
    polyline({{x0, y0}, {x1, y1}}, width, dashed);
}

void Canvas::polyline(const Points& points, double width, bool dashed) {
    if (points.size() < 2) return;
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr_, kDash, dashed ? 2 : 0, 0);
    cairo_move_to(cr_, points.front().first, points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].first, points[i].second);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, kDash, 0, 0);
}

void Canvas::fill(const Box& box) {
    cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
    cairo_fill(cr_);
}

void Canvas::frame(const Box& box, double width) {
    cairo_set_line_width(cr_, width);
    cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
    cairo_stroke(cr_);
}

void Canvas::dot(double x, double y, double radius) {
    cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr_);
}

void Canvas::clip(const Box& box) {
    cairo_save(cr_);
    cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
    cairo_clip(cr_);
}

void Canvas::unclip() { cairo_restore(cr_); }

} // namespace vorpido::simulate
