/*
 * Picks the SDL renderer for a window by trying the accelerated one first and falling back to
 * SDL's software renderer. The accelerated attempt needs a usable GPU device node or a driver
 * named in the hint, and its result is dropped when the GL behind it turns out to run on the CPU.
 */
#include "engine/backend/sdl/RendererChoice.hpp"

#include <SDL.h>
#include <SDL_opengl.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The GL_RENDERER string of the renderer's context, empty when it is not a GL one.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix match, so that "opengles2" passes as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Asked through SDL, which needs the GL library loaded, so a renderer must exist by now.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = lowerCase(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

bool hasGpuDeviceNode(const std::filesystem::path& devices) {
    const auto usable = [](const std::filesystem::path& node) { return access(node.c_str(), R_OK | W_OK) == 0; };
    if (usable(devices / "nvidiactl")) return true;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error))
        if (entry.path().filename().string().starts_with("renderD") && usable(entry.path())) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty hint counts as unset.
    const bool leftToSdl = chosen && *chosen;
    SDL_Renderer* renderer = leftToSdl || hasGpuDeviceNode("/dev")
                                 ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    // A renderer that is not GL gives an empty name, which matches no rasteriser, and is kept.
    if (renderer && !leftToSdl && isSoftwareRasteriser(glRendererOf(renderer))) {
        // A window holds one renderer at a time, so this one must go before the software one is
        // made.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        // Else SDL shows the software renderer's frames through a GL texture,
        // on the same CPU rasteriser.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

} // namespace engine
