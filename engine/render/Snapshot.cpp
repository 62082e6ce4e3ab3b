#include "engine/render/Snapshot.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace engine {

bool writeSnapshot(Display& display, const std::filesystem::path& resources, const std::filesystem::path& png)
{
    const DisplayGeometry& geometry = display.geometry();
    const int width = static_cast<int>(std::lround(geometry.visibleWidth() * geometry.scale()));
    const int height = static_cast<int>(std::lround(geometry.visibleHeight() * geometry.scale()));
    if (width <= 0 || height <= 0)
        return false;
    // A window's format, so snapshots take the same blitting paths as the window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
    if (!surface)
        return false;
    bool written = false;
    if (SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface)) {
        {
            Renderer renderer(software, geometry, resources);
            renderer.draw(display);
            SDL_RenderFlush(software);
        }
        SDL_DestroyRenderer(software);
        written = IMG_SavePNG(surface, png.string().c_str()) == 0;
    }
    SDL_FreeSurface(surface);
    return written;
}

} // namespace engine
