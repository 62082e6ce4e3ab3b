/*
 * Fits the device screen into the window's pixels without distortion and maps window pixels back
 * to the canvas through the same box.
 */
#include "engine/backend/sdl/Letterbox.hpp"

#include "engine/backend/sdl/MouseFinger.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox letterboxFor(const DisplayGeometry& device, int outputWidth, int outputHeight) {
    // The tighter side decides: a 1080x1920 device in 1000x960 gets scale 0.5, so 540x960 with
    // bars 230 wide left and right.
    const double scale = std::min(static_cast<double>(outputWidth) / device.pixelWidth,
                                  static_cast<double>(outputHeight) / device.pixelHeight);
    Letterbox box;
    box.geometry = device;
    box.geometry.pixelWidth = std::max(1, static_cast<int>(std::lround(device.pixelWidth * scale)));
    box.geometry.pixelHeight = std::max(1, static_cast<int>(std::lround(device.pixelHeight * scale)));
    box.viewport = {(outputWidth - box.geometry.pixelWidth) / 2, (outputHeight - box.geometry.pixelHeight) / 2,
                    box.geometry.pixelWidth, box.geometry.pixelHeight};
    return box;
}

Point windowPixelToCanvas(const Letterbox& box, double pixelX, double pixelY) {
    // A point on the left or top bar goes in negative.
    return devicePixelToCanvas(box.geometry, pixelX - box.viewport.x, pixelY - box.viewport.y);
}

} // namespace engine
