/*
 * Value types for 2D placement and colour. A box is started from one point with at() and grown
 * with include(); maps are chained with then(), the inner one first, and undone with inverse().
 */
#pragma once
#include <algorithm>

namespace engine {

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    // The default is a box at the origin, not an empty one: including (5, 5) in it gives 0 to 5 on
    // both axes. Start from at() to avoid that.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    double centerX() const { return (xMin + xMax) * 0.5; }
    double centerY() const { return (yMin + yMax) * 0.5; }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    static Bounds at(Point p) { return {p.x, p.y, p.x, p.y}; }
    void include(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void include(const Bounds& other) {
        include(Point{other.xMin, other.yMin});
        include(Point{other.xMax, other.yMax});
    }
};

// 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Transform then(const Transform& outer) const; // outer applied after this
    Transform inverse() const;
    // translate(x, y) * rotate(degrees) * scale(sx, sy)
    static Transform make(double x, double y, double degrees, double sx, double sy);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Channels are divided but not clamped: 255 becomes 1, 51 becomes 0.2, and 510 would become 2.
    static Color rgb255(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    static Color gray(float level, float alpha = 1) { return {level, level, level, alpha}; }
};

} // namespace engine
