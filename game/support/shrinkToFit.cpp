#include "game/support/shrinkToFit.hpp"

namespace vorpido {

void shrinkToFit(engine::DisplayObject& object, double room, double scale) {
    object.setScale(engine::fittedScale(object.width(), room, scale));
}

} // namespace vorpido
