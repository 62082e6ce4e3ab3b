#pragma once
// The report's drawing tools over a Cairo context: colours, DejaVu text
// placed by its left, middle or right, lines, boxes.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace vorpido::simulate {

struct Colour {
    double r, g, b, a = 1;
    Colour faded(double alpha) const { return {r, g, b, alpha}; }
};

constexpr Colour kInk{0.15, 0.15, 0.18}, kFaint{0.55, 0.55, 0.6}, kGrid{0.88, 0.88, 0.9}, kAway{0.92, 0.92, 0.96};
constexpr Colour kMark{0.70, 0.12, 0.20};

struct Box {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double middleX() const { return (left + right) / 2; }
    double middleY() const { return (top + bottom) / 2; }
};

using Points = std::vector<std::pair<double, double>>;

class Canvas {
public:
    explicit Canvas(cairo_t* cr) : cr_(cr) {}

    void colour(Colour c);
    void font(double size, bool bold = false);
    double textWidth(const std::string& words);
    // `align` 0 puts x at the left of the text, 0.5 at its middle, 1 at its right.
    void text(double x, double y, const std::string& words, double align = 0);
    // Turned a quarter to the left, its middle at (x, y).
    void upwardText(double x, double y, const std::string& words);
    void line(double x0, double y0, double x1, double y1, double width, bool dashed = false);
    void polyline(const Points& points, double width, bool dashed = false);
    void fill(const Box& box);
    void frame(const Box& box, double width);
    void dot(double x, double y, double radius);
    // Later drawing stays inside `box` until unclip.
    void clip(const Box& box);
    void unclip();

private:
    cairo_t* cr_;
};

} // namespace vorpido::simulate
