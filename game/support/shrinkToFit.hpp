#pragma once
// Fits a text (or any object) into the room its place has: scaled down
// uniformly when wider, never grown past its own scale.
#include "engine/display/DisplayObject.hpp"

namespace vorpido {

// Sets `object`'s scale to `scale`, or less when it would be wider than `room`.
void shrinkToFit(engine::DisplayObject& object, double room, double scale = 1);

} // namespace vorpido
