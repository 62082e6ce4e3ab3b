#include "engine/render/TextureCache.hpp"

#include "engine/render/ImageFiles.hpp"
#include "engine/render/PngTextures.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <memory>
#include <thread>

namespace engine {

namespace {

constexpr int checkerCells = 8;
constexpr int discPixels = 256;
// Not 1: SDL's scaled blit maps a clipped destination back to whole source
// pixels, and a tiny source stretched far under a clip rounds to nothing.
constexpr int solidPixels = 64;

// A square of `cells` x `cells` pixels alternating two colours.
SurfacePtr checkerSurface(int cells, SDL_Color even, SDL_Color odd) {
    SurfacePtr checker(SDL_CreateRGBSurfaceWithFormat(0, cells, cells, 32, kTextureFormat));
    if (!checker) return nullptr;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const SDL_Color c = (x + y) % 2 ? odd : even;
            SDL_Rect cell{x, y, 1, 1};
            SDL_FillRect(checker.get(), &cell, SDL_MapRGBA(checker->format, c.r, c.g, c.b, c.a));
        }
    return checker;
}

// A white disc filling a square of `size` pixels, its edge one pixel soft.
SurfacePtr discSurface(int size) {
    SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, kTextureFormat));
    if (!disc) return nullptr;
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
    return disc;
}

// Every pixel of a kTextureFormat surface at full alpha.
bool isOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        if (!std::all_of(row, row + surface.w, [](Uint32 pixel) { return (pixel >> 24) == 255; })) return false;
    }
    return true;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path resources, int resolution)
    : renderer_(renderer),
      resources_(std::move(resources)),
      resolution_(resolution),
      keepsPixels_(isSoftwareRenderer(renderer)) {}

TextureCache::~TextureCache() {
    dropPrefetched();
    for (auto& [file, drawable] : byFile_)
        if (drawable.texture) SDL_DestroyTexture(drawable.texture);
    for (const Drawable& own : {placeholder_, solid_, disc_})
        if (own.texture) SDL_DestroyTexture(own.texture);
}

Drawable TextureCache::make(SurfacePtr surface, SDL_ScaleMode scaling) {
    if (!surface) return {};
    if (!keepsPixels_) return {textureOf(renderer_, *surface, scaling), nullptr};
    return kept(softwareTextureOf(renderer_, *surface, scaling));
}

Drawable TextureCache::kept(TexturePixels made) {
    if (!made.texture) return {};
    const bool opaque = isOpaque(*made.pixels);
    return {made.texture, pixels_.emplace_back(std::move(made.pixels)).get(), opaque};
}

Drawable TextureCache::load(const std::string& file) {
    if (auto ahead = prefetched_.extract(file)) return kept(std::move(ahead.mapped()));
    if (keepsPixels_)
        if (std::optional<TexturePixels> made = plainPngSoftwareTexture(renderer_, file, SDL_ScaleModeLinear))
            return kept(std::move(*made));
    return make(SurfacePtr{IMG_Load(file.c_str())}, SDL_ScaleModeLinear);
}

const ImageTexture& TextureCache::image(const std::string& path) {
    if (auto found = byPath_.find(path); found != byPath_.end()) return found->second;

    ImageTexture entry;
    if (auto resolved = resolveImageFile(resources_, path, resolution_)) {
        const std::string key = resolved->file.string();
        auto [slot, fresh] = byFile_.try_emplace(key);
        if (fresh) slot->second = load(key);
        entry.drawable = slot->second;
        entry.factor = resolved->factor;
    }
    if (!entry.drawable.texture) {
        reportMissing(path);
        entry = ImageTexture{placeholder(), 1, true};
    }
    return byPath_.emplace(path, entry).first->second;
}

void TextureCache::prefetch(const std::vector<const std::string*>& paths) {
    dropPrefetched();
    if (!keepsPixels_) return;
    std::vector<std::pair<std::string, std::unique_ptr<PngDecoding>>> decodings;
    for (const std::string* path : paths) {
        if (byPath_.contains(*path) || !triedAhead_.insert(*path).second) continue;
        const auto resolved = resolveImageFile(resources_, *path, resolution_);
        if (!resolved) continue;
        std::string file = resolved->file.string();
        if (byFile_.contains(file) || std::any_of(decodings.begin(), decodings.end(),
                                                  [&](const auto& decoding) { return decoding.first == file; }))
            continue;
        if (auto decoding = PngDecoding::start(renderer_, file, SDL_ScaleModeLinear))
            decodings.emplace_back(std::move(file), std::move(decoding));
    }
    if (decodings.empty()) return;
    // Each thread takes the next picture left; this one too.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < decodings.size();) decodings[i].second->decode();
    };
    const std::size_t helpers =
        std::min<std::size_t>(decodings.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    for (auto& [file, decoding] : decodings)
        if (std::optional<TexturePixels> made = decoding->finished()) prefetched_.emplace(file, std::move(*made));
}

void TextureCache::dropPrefetched() {
    for (auto& [file, unused] : prefetched_) SDL_DestroyTexture(unused.texture);
    prefetched_.clear();
}

void TextureCache::reportMissing(const std::string& path) {
    if (missing_.insert(path).second) std::cerr << "missing image: " << path << '\n';
}

const Drawable& TextureCache::placeholder() {
    // Unsmoothed, so the checker stays sharp however far it is stretched.
    if (!placeholder_.texture)
        placeholder_ = make(checkerSurface(checkerCells, {255, 0, 255, 255}, {0, 0, 0, 255}), SDL_ScaleModeNearest);
    return placeholder_;
}

const Drawable& TextureCache::disc() {
    if (!disc_.texture) disc_ = make(discSurface(discPixels), SDL_ScaleModeLinear);
    return disc_;
}

const Drawable& TextureCache::solid() {
    if (!solid_.texture)
        solid_ = make(checkerSurface(solidPixels, {255, 255, 255, 255}, {255, 255, 255, 255}), SDL_ScaleModeNearest);
    return solid_;
}

} // namespace engine
