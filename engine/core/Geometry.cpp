#include "engine/core/Geometry.hpp"

#include <cmath>
#include <numbers>

namespace engine {

Transform Transform::then(const Transform& outer) const {
    return {outer.a * a + outer.c * b,
            outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,
            outer.b * c + outer.d * d,
            outer.a * tx + outer.c * ty + outer.tx,
            outer.b * tx + outer.d * ty + outer.ty};
}

Transform Transform::inverse() const {
    const double det = a * d - b * c;
    if (det == 0) {
        // A zero scale collapses the object: nothing maps back onto it.
        return {0, 0, 0, 0, 0, 0};
    }
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Transform Transform::make(double x, double y, double degrees, double sx, double sy) {
    double cosR = 1, sinR = 0;
    if (degrees != 0) {
        const double radians = degrees * std::numbers::pi / 180.0;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    // With y pointing down, a positive angle turns clockwise on screen.
    return {cosR * sx, sinR * sx, -sinR * sy, cosR * sy, x, y};
}

} // namespace engine
