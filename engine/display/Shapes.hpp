/*
 * Rectangle and circle display objects that carry their size and colours, with the circle
 * narrowing hits to its round shape.
 */
#pragma once
#include "engine/display/DisplayObject.hpp"

namespace engine {

class Rect : public DisplayObject {
public:
    Rect(double w, double h) { setSize(w, h); }
    DisplayKind kind() const override { return DisplayKind::Rect; }
    Color fill{1, 1, 1, 1};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
};

class Circle : public DisplayObject {
public:
    // The size is the enclosing square: radius 5 gives 10 by 10.
    explicit Circle(double r) : radius(r) { setSize(2 * r, 2 * r); }
    DisplayKind kind() const override { return DisplayKind::Circle; }
    double radius;
    Color fill{1, 1, 1, 1};

protected:
    bool containsLocalPoint(Point local) const override;
};

} // namespace engine
