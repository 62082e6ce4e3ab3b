#include "engine/render/Snapshot.hpp"

#include "engine/render/ImageLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Through stdio, so a write that fails on the way (a full disk, /dev/full)
// is seen at the flush instead of being lost in a buffer.
bool savePng(SDL_Surface* surface, const std::filesystem::path& png) {
    FILE* file = std::fopen(png.c_str(), "wb");
    if (!file) return false;
    const ImageLibrary* images = loadImageLibrary();
    SDL_RWops* stream = images ? SDL_RWFromFP(file, SDL_FALSE) : nullptr;
    bool saved = stream && images->savePng(surface, stream, 1) == 0;
    saved = std::fflush(file) == 0 && !std::ferror(file) && saved;
    return std::fclose(file) == 0 && saved;
}

} // namespace

bool writeSnapshot(const Display& display, const std::filesystem::path& resources, const std::filesystem::path& png) {
    const DisplayGeometry& geometry = display.geometry();
    const int width = static_cast<int>(std::lround(geometry.visibleWidth() * geometry.scale()));
    const int height = static_cast<int>(std::lround(geometry.visibleHeight() * geometry.scale()));
    if (width <= 0 || height <= 0) return false;
    // A window's format, so snapshots take the same blitting paths as the window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
    if (!surface) return false;
    bool written = false;
    if (SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface)) {
        {
            Renderer renderer(software, geometry, resources, display.fonts(), surface);
            renderer.draw(display);
            SDL_RenderFlush(software);
        }
        SDL_DestroyRenderer(software);
        written = savePng(surface, png);
    }
    SDL_FreeSurface(surface);
    return written;
}

} // namespace engine
