#pragma once
// Which SDL renderer draws the window. Without a GPU, Mesa's GL runs on a
// software rasteriser that costs about twice SDL's own software renderer
// for the same frame, so that one is taken instead. Without a GPU device
// node the GL renderer is not even tried: loading Mesa's rasteriser only to
// drop it costs tens of megabytes and a tenth of a second at start-up.
#include <filesystem>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// True for the GL_RENDERER strings of rasterisers that run on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);

// True when `devices` (normally /dev) holds a node through which a GPU
// driver could be reached: a DRM render node or NVIDIA's control device.
bool hasGpuDeviceNode(const std::filesystem::path& devices);

// The cheapest renderer for the window, vsynced where it can be; null when
// none can be made. SDL_RENDER_DRIVER, when set, is left to decide.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

} // namespace engine
