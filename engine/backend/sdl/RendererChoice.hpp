#pragma once
// Which SDL renderer draws the window. Without a GPU, Mesa's GL runs on a
// software rasteriser that costs about twice SDL's own software renderer
// for the same frame, so that one is taken instead.
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// True for the GL_RENDERER strings of rasterisers that run on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);

// The cheapest renderer for the window, vsynced where it can be; null when
// none can be made. SDL_RENDER_DRIVER, when set, is left to decide.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

} // namespace engine
