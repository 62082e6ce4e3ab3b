#include "game/support/shrinkToFit.hpp"

#include <algorithm>

namespace vorpido {

void shrinkToFit(engine::DisplayObject& object, double room, double scale) {
    const double width = object.width();
    object.setScale(width * scale > room && width > 0 ? std::max(room, 0.0) / width : scale);
}

} // namespace vorpido
