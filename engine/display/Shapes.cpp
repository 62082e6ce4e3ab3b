/*
 * Hits a circle by squared distance from its centre, so its box's corners miss.
 */
#include "engine/display/Shapes.hpp"

namespace engine {

bool Circle::containsLocalPoint(Point local) const {
    const double dx = local.x - width() * 0.5, dy = local.y - height() * 0.5;
    const double r = width() * 0.5;
    return dx * dx + dy * dy <= r * r;
}

} // namespace engine
