#pragma once
// The logical canvas by device, chosen once at launch by the first matching
// row. Every row runs at 60 frames per second, letterboxed and centred, with
// @2/@4 images from scale 1.5/3: the engine does that for every canvas.
#include "engine/runtime/DeviceProfile.hpp"

namespace vorpido {

struct DisplayConfig {
    double width = 320, height = 512;
};

DisplayConfig displayConfig(const engine::DeviceProfile& device);

} // namespace vorpido
