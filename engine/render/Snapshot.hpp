#pragma once
// Draws a display into a PNG without a window: a software renderer on an
// RGBA surface of the device pixel size, through the same Renderer.
#include "engine/display/Display.hpp"

#include <filesystem>

namespace engine {

bool writeSnapshot(const Display& display, const std::filesystem::path& resources, const std::filesystem::path& png);

} // namespace engine
