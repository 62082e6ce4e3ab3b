#pragma once
// The device screen fitted into the window at the window's own pixels, so
// the renderer draws each pixel once instead of drawing the device's pixels
// and letting SDL scale every copy down.
#include "engine/display/Display.hpp"

#include <SDL_rect.h>

namespace engine {

struct Letterbox {
    SDL_Rect viewport{};      // where the device screen lands in the window's pixels
    DisplayGeometry geometry; // the canvas on that many pixels
};

Letterbox letterboxFor(const DisplayGeometry& device, int outputWidth, int outputHeight);

// A window pixel (relative to the whole output) as a canvas point.
Point windowPixelToCanvas(const Letterbox& box, double pixelX, double pixelY);

} // namespace engine
