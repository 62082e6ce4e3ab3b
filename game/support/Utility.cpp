/*
 * Draws random list positions for the shuffle and installs handlers that swallow taps and touches.
 */
#include "game/support/Utility.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"

namespace vorpido {

Utility::Utility(Game& game) : game_(game) {}

std::size_t Utility::drawPosition(std::size_t size) {
    // Needs a size of at least 1, which `shuffleTable` ensures by returning early. For size 4,
    // draws of 1 to 4 become positions 0 to 3.
    return static_cast<std::size_t>(game_.runtime.random().range(1, static_cast<int>(size))) - 1;
}

void Utility::registerDummyListener(engine::DisplayObject& object) {
    object.tapHandler = [](engine::TapEvent&) { return true; };
    object.touchHandler = [](engine::TouchEvent&) { return true; };
}

} // namespace vorpido
