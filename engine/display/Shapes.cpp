#include "engine/display/Shapes.hpp"

namespace engine {

bool Circle::hitsContentPoint(Point p) const {
    const Point local = contentToLocal(p);
    const double dx = local.x - width() * 0.5, dy = local.y - height() * 0.5;
    const double r = width() * 0.5;
    return dx * dx + dy * dy <= r * r && maskAllows(p);
}

} // namespace engine
