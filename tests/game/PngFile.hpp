/*
 * Loads an image file into an SDL surface in one known byte layout so tests can compare single
 * pixels. Callers ask exists() first, since the size and pixel reads dereference the surface.
 */
#pragma once
// A PNG read back for its pixels.
#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace vorpido::testing {

struct Pixel {
    uint8_t r, g, b;
    bool operator==(const Pixel&) const = default;
};

class PngFile {
public:
    // If the conversion fails, surface_ ends up null while loaded_ still owns the first surface,
    // which the destructor frees.
    explicit PngFile(const std::string& path) : surface_(IMG_Load(path.c_str())) {
        if (surface_) surface_ = SDL_ConvertSurfaceFormat(loaded_ = surface_, SDL_PIXELFORMAT_RGBA32, 0);
    }
    ~PngFile() {
        if (loaded_) SDL_FreeSurface(loaded_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool exists() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Rows are pitch bytes apart, which may exceed width times 4. RGBA32 puts red first in memory
    // on either byte order. No bounds check.
    Pixel at(int x, int y) const {
        auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }

private:
    SDL_Surface* loaded_ = nullptr;
    SDL_Surface* surface_;
};

} // namespace vorpido::testing
