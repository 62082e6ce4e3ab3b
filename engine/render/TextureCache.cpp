#include "engine/render/TextureCache.hpp"

#include "engine/render/ImageFiles.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

namespace engine {

namespace {

constexpr int checkerCells = 8;
constexpr int discPixels = 256;
// Not 1: SDL's scaled blit maps a clipped destination back to whole source
// pixels, and a tiny source stretched far under a clip rounds to nothing.
constexpr int solidPixels = 64;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint32 pixelAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

std::optional<Bounds> whiteBoundsOf(SDL_Surface& loaded)
{
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&loaded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    int xMin = rgba->w, yMin = rgba->h, xMax = -1, yMax = -1;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixelAt(*rgba, x, y), rgba->format, &r, &g, &b, &a);
            if (a < 128 || r + g + b < 3 * 128)
                continue;
            xMin = std::min(xMin, x);
            yMin = std::min(yMin, y);
            xMax = std::max(xMax, x);
            yMax = std::max(yMax, y);
        }
    SDL_UnlockSurface(rgba.get());
    if (xMax < 0)
        return Bounds{};
    const double cx = rgba->w * 0.5, cy = rgba->h * 0.5;
    return Bounds{xMin - cx, yMin - cy, xMax + 1 - cx, yMax + 1 - cy};
}

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode scaling)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture)
        SDL_SetTextureScaleMode(texture, scaling);
    return texture;
}

// A square of `cells` x `cells` pixels alternating two colours, drawn unsmoothed.
SDL_Texture* checkerTexture(SDL_Renderer* renderer, int cells, SDL_Color even, SDL_Color odd)
{
    SurfacePtr checker(SDL_CreateRGBSurfaceWithFormat(0, cells, cells, 32, SDL_PIXELFORMAT_RGBA32));
    if (!checker)
        return nullptr;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const SDL_Color c = (x + y) % 2 ? odd : even;
            SDL_Rect cell{x, y, 1, 1};
            SDL_FillRect(checker.get(), &cell, SDL_MapRGBA(checker->format, c.r, c.g, c.b, c.a));
        }
    return textureOf(renderer, checker.get(), SDL_ScaleModeNearest);
}

// A white disc filling a square of `size` pixels, its edge one pixel soft.
SDL_Texture* discTexture(SDL_Renderer* renderer, int size)
{
    SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!disc)
        return nullptr;
    const double radius = size * 0.5;
    SDL_LockSurface(disc.get());
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(disc->pixels) + y * disc->pitch);
        for (int x = 0; x < size; ++x) {
            const double inside = std::clamp(radius - std::hypot(x + 0.5 - radius, y + 0.5 - radius) + 0.5, 0.0, 1.0);
            row[x] = SDL_MapRGBA(disc->format, 255, 255, 255, static_cast<Uint8>(std::lround(inside * 255)));
        }
    }
    SDL_UnlockSurface(disc.get());
    return textureOf(renderer, disc.get(), SDL_ScaleModeLinear);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path resources, int resolution)
    : renderer_(renderer), resources_(std::move(resources)), resolution_(resolution)
{
}

TextureCache::~TextureCache()
{
    for (auto& [file, texture] : byFile_)
        if (texture)
            SDL_DestroyTexture(texture);
    for (SDL_Texture* own : {placeholder_, solid_, disc_})
        if (own)
            SDL_DestroyTexture(own);
}

const ImageTexture& TextureCache::image(const std::string& path)
{
    if (auto found = byPath_.find(path); found != byPath_.end())
        return found->second;

    ImageTexture entry;
    if (auto resolved = resolveImageFile(resources_, path, resolution_)) {
        const std::string key = resolved->file.string();
        auto [slot, fresh] = byFile_.try_emplace(key, nullptr);
        if (fresh) {
            if (SurfacePtr loaded{IMG_Load(key.c_str())})
                slot->second = textureOf(renderer_, loaded.get(), SDL_ScaleModeLinear);
        }
        entry.texture = slot->second;
        entry.factor = resolved->factor;
    }
    if (!entry.texture) {
        reportMissing(path);
        entry = ImageTexture{placeholder(), 1, true};
    }
    return byPath_.emplace(path, entry).first->second;
}

std::optional<Bounds> TextureCache::maskWhiteBounds(const std::string& path)
{
    if (auto found = maskBounds_.find(path); found != maskBounds_.end())
        return found->second;
    std::optional<Bounds> bounds;
    const auto file = resources_ / path;
    if (SurfacePtr loaded{IMG_Load(file.string().c_str())})
        bounds = whiteBoundsOf(*loaded);
    if (!bounds)
        reportMissing(path);
    return maskBounds_.emplace(path, bounds).first->second;
}

void TextureCache::reportMissing(const std::string& path)
{
    if (missing_.insert(path).second)
        std::cerr << "missing image: " << path << '\n';
}

SDL_Texture* TextureCache::placeholder()
{
    if (!placeholder_)
        placeholder_ = checkerTexture(renderer_, checkerCells, {255, 0, 255, 255}, {0, 0, 0, 255});
    return placeholder_;
}

SDL_Texture* TextureCache::disc()
{
    if (!disc_)
        disc_ = discTexture(renderer_, discPixels);
    return disc_;
}

SDL_Texture* TextureCache::solid()
{
    if (!solid_)
        solid_ = checkerTexture(renderer_, solidPixels, {255, 255, 255, 255}, {255, 255, 255, 255});
    return solid_;
}

} // namespace engine
