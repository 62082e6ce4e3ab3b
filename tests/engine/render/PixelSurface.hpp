#pragma once
// A 32-bit surface the test owns, read and written pixel by pixel.
#include <SDL.h>

namespace rendertest {

struct Surface {
    SDL_Surface* pixels;
    Surface(int width, int height, Uint32 format)
        : pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)) {}
    ~Surface() { SDL_FreeSurface(pixels); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Uint32& at(int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch)[x];
    }
};

} // namespace rendertest
