/*
 * Chooses the canvas from the model prefix, or from the screen's proportions when no prefix
 * matches.
 */
#include "game/config/display.hpp"

#include <string>

namespace vorpido {
namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

DisplayConfig displayConfig(const engine::DeviceProfile& device) {
    // Has to precede the "iP" test, which an iPad would also pass.
    if (startsWith(device.model, "iPad")) return {384, 512};
    if (startsWith(device.model, "iP")) return {320, device.pixelHeight > 960 ? 568.0 : 480.0};
    // 1280 by 720 gives 1.78 and counts as long; 1280 by 800 gives 1.6 and does not. An unknown
    // width of 0 skips the division.
    const bool longScreen = device.pixelWidth > 0 && double(device.pixelHeight) / device.pixelWidth > 1.72;
    return {320, longScreen ? 570.0 : 512.0};
}

} // namespace vorpido
