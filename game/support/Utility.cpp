#include "game/support/Utility.hpp"

#include "engine/core/Random.hpp"

namespace vorpido {

Utility::Utility(engine::Random& random) : random_(random) {}

std::size_t Utility::drawPosition(std::size_t size) {
    return static_cast<std::size_t>(random_.range(1, static_cast<int>(size))) - 1;
}

void Utility::registerDummyListener(engine::DisplayObject& object) {
    object.tapHandler = [](engine::TapEvent&) { return true; };
    object.touchHandler = [](engine::TouchEvent&) { return true; };
}

} // namespace vorpido
