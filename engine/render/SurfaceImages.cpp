/*
 * Decodes image files on the CPU to answer two questions: where the white pixels of an image lie,
 * and whether a file decodes to a picture with any size. maskWhiteArea keeps its answer by path, a
 * failure included, while canRead decodes again on each call. Decoded surfaces are freed before
 * either returns.
 */
#include "engine/render/SurfaceImages.hpp"

#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

std::optional<Bounds> whiteBoundsOf(SDL_Surface& loaded) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&loaded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    int xMin = rgba->w, yMin = rgba->h, xMax = -1, yMax = -1;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // RGBA32 is the bytes red, green, blue and alpha in that order.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* pixel = row + 4 * x;
            // Channels are summed, not tested one by one: 200, 200, 0 makes 400 and counts, pure
            // red makes 255 and does not.
            if (pixel[3] < 128 || pixel[0] + pixel[1] + pixel[2] < 3 * 128) continue;
            xMin = std::min(xMin, x);
            yMin = std::min(yMin, y);
            xMax = std::max(xMax, x);
            yMax = std::max(yMax, y);
        }
    }
    SDL_UnlockSurface(rgba.get());
    // Readable but without white: default Bounds, distinct from the nullopt of an unreadable file.
    if (xMax < 0) return Bounds{};
    const double cx = rgba->w * 0.5, cy = rgba->h * 0.5;
    // Measured from the image centre, with + 1 for the far edge of the last pixel: a lone white
    // pixel (1, 1) in a 4x4 image gives -1, -1, 0, 0.
    return Bounds{xMin - cx, yMin - cy, xMax + 1 - cx, yMax + 1 - cy};
}

} // namespace

SurfaceImages::SurfaceImages(std::filesystem::path resources) : resources_(std::move(resources)) {}

std::optional<Bounds> SurfaceImages::maskWhiteArea(const std::string& path) {
    if (auto found = whiteAreas_.find(path); found != whiteAreas_.end()) return found->second;
    std::optional<Bounds> bounds;
    const auto file = resources_ / path;
    if (SurfacePtr loaded{IMG_Load(file.string().c_str())}) bounds = whiteBoundsOf(*loaded);
    if (!bounds) std::cerr << "missing image: " << path << '\n';
    return whiteAreas_.emplace(path, bounds).first->second;
}

bool SurfaceImages::canRead(const std::string& path) {
    const SurfacePtr loaded{IMG_Load((resources_ / path).string().c_str())};
    return loaded && loaded->w > 0 && loaded->h > 0;
}

} // namespace engine
