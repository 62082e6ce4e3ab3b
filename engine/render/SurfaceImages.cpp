#include "engine/render/SurfaceImages.hpp"

#include "engine/render/ImageLibrary.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// Where a pixel's channels sit among its bytes, for formats of 8-bit
// channels in 3 or 4 bytes; nothing for the others.
struct ChannelBytes {
    int step, red, green, blue, alpha; // alpha -1: none, every pixel opaque
};

int byteOf(Uint32 mask) {
    for (int byte = 0; byte < 4; ++byte)
        if (mask == 0xFFu << (8 * byte)) return SDL_BYTEORDER == SDL_LIL_ENDIAN ? byte : 3 - byte;
    return -1;
}

std::optional<ChannelBytes> channelBytesOf(const SDL_PixelFormat& format) {
    if (format.BytesPerPixel != 3 && format.BytesPerPixel != 4) return std::nullopt;
    if (format.BytesPerPixel == 3 && SDL_BYTEORDER != SDL_LIL_ENDIAN) return std::nullopt;
    const ChannelBytes bytes{format.BytesPerPixel, byteOf(format.Rmask), byteOf(format.Gmask), byteOf(format.Bmask),
                             format.Amask ? byteOf(format.Amask) : -1};
    if (bytes.red < 0 || bytes.green < 0 || bytes.blue < 0 || (format.Amask && bytes.alpha < 0)) return std::nullopt;
    return bytes;
}

// White: bright on average and at least half opaque.
bool isWhite(const Uint8* pixel, const ChannelBytes& at) {
    return (at.alpha < 0 || pixel[at.alpha] >= 128) && pixel[at.red] + pixel[at.green] + pixel[at.blue] >= 3 * 128;
}

// The bounds of the white pixels. The first and last white rows are found
// from the top and the bottom; between them a row is read from each end only
// as far as the bounds found so far, so a mask's black margins are read once
// and its white middle hardly at all.
Bounds whiteBoundsIn(const SDL_Surface& surface, const ChannelBytes& at) {
    const auto pixel = [&](int x, int y) {
        return static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * at.step;
    };
    const auto firstWhite = [&](int y, int from, int to) { // leftmost white in [from, to), or to
        for (int x = from; x < to; ++x)
            if (isWhite(pixel(x, y), at)) return x;
        return to;
    };
    const auto lastWhite = [&](int y, int from, int to) { // rightmost white in (from, to], or from
        for (int x = to; x > from; --x)
            if (isWhite(pixel(x, y), at)) return x;
        return from;
    };
    const int w = surface.w, h = surface.h;
    int yMin = 0;
    while (yMin < h && firstWhite(yMin, 0, w) == w) ++yMin;
    if (yMin == h) return Bounds{};
    int yMax = h - 1;
    while (firstWhite(yMax, 0, w) == w) --yMax;
    int xMin = w, xMax = -1;
    for (int y = yMin; y <= yMax; ++y) {
        xMin = firstWhite(y, 0, xMin);
        xMax = lastWhite(y, xMax, w - 1);
    }
    const double cx = w * 0.5, cy = h * 0.5;
    return Bounds{xMin - cx, yMin - cy, xMax + 1 - cx, yMax + 1 - cy};
}

std::optional<Bounds> whiteBoundsOf(SDL_Surface& loaded) {
    SurfacePtr converted;
    // A colour key stands for transparency, which the conversion turns into alpha.
    std::optional<ChannelBytes> at = SDL_HasColorKey(&loaded) ? std::nullopt : channelBytesOf(*loaded.format);
    if (!at) {
        converted.reset(SDL_ConvertSurfaceFormat(&loaded, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return std::nullopt;
        at = channelBytesOf(*converted->format);
    }
    SDL_Surface& surface = converted ? *converted : loaded;
    SDL_LockSurface(&surface);
    const Bounds bounds = whiteBoundsIn(surface, *at);
    SDL_UnlockSurface(&surface);
    return bounds;
}

} // namespace

SurfaceImages::SurfaceImages(std::filesystem::path resources) : resources_(std::move(resources)) {}

std::optional<Bounds> SurfaceImages::maskWhiteArea(const std::string& path) {
    if (auto found = whiteAreas_.find(path); found != whiteAreas_.end()) return found->second;
    std::optional<Bounds> bounds;
    const auto file = resources_ / path;
    if (SurfacePtr loaded = readImageFile(file.string())) bounds = whiteBoundsOf(*loaded);
    if (!bounds) std::cerr << "missing image: " << path << '\n';
    return whiteAreas_.emplace(path, bounds).first->second;
}

bool SurfaceImages::canRead(const std::string& path) {
    const SurfacePtr loaded = readImageFile((resources_ / path).string());
    return loaded && loaded->w > 0 && loaded->h > 0;
}

} // namespace engine
