#include "engine/render/TextureCache.hpp"

#include "engine/render/ImageFiles.hpp"
#include "engine/render/ImageLibrary.hpp"
#include "engine/render/MappedFile.hpp"
#include "engine/render/PngTextures.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>

#include <malloc.h>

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
            // Cells alternate by the parity of x + y: (0, 0) is even, (1, 0) odd. Two equal
            // colours give a plain square.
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
            // Coverage falls from 1 to 0 over the pixel around the rim. With size 256 the radius
            // is 128: a pixel centre 127.5 or less from the middle gets alpha 255, one at 128 gets
            // 128, and from 128.5 on it is 0.
            const double inside = std::clamp(radius - std::hypot(x + 0.5 - radius, y + 0.5 - radius) + 0.5, 0.0, 1.0);
            row[x] = SDL_MapRGBA(disc->format, 255, 255, 255, static_cast<Uint8>(std::lround(inside * 255)));
        }
    }
    SDL_UnlockSurface(disc.get());
    return disc;
}

// Every pixel of a kTextureFormat surface at full alpha.
bool isOpaque(const SDL_Surface& surface) {
    // Rows are stepped by pitch, which may be wider than w pixels.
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
    for (auto& [file, picture] : byFile_)
        if (picture.drawable.texture) SDL_DestroyTexture(picture.drawable.texture);
    for (auto& [texture, frame] : retired_) SDL_DestroyTexture(texture);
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

TextureCache::Picture TextureCache::load(const std::string& file) {
    std::optional<TexturePixels> made;
    if (auto ahead = prefetched_.extract(file)) made = std::move(ahead.mapped());
    else if (keepsPixels_) made = plainPngSoftwareTexture(renderer_, file, SDL_ScaleModeLinear);
    Picture picture;
    if (!made) {
        picture.drawable = make(sdlImageFile(file), SDL_ScaleModeLinear);
        return picture;
    }
    picture.drawable = kept(std::move(*made));
    if (!picture.drawable.texture) return picture;
    // A plain PNG, decoded into the last pixels kept.
    picture.view = pixels_.back().get();
    if (static_cast<std::size_t>(picture.view->pitch) * picture.view->h >= letGoBytes) {
        const MappedFile mapped(file);
        const auto* bytes = static_cast<const unsigned char*>(mapped.data());
        if (bytes) picture.file.assign(bytes, bytes + mapped.size());
    }
    return picture;
}

const ImageTexture& TextureCache::image(const std::string& path) {
    if (auto found = byPath_.find(path); found != byPath_.end()) return found->second;

    ImageTexture entry;
    if (auto resolved = resolveImageFile(resources_, path, resolution_)) {
        const std::string key = resolved->file.string();
        auto [slot, fresh] = byFile_.try_emplace(key);
        if (fresh) {
            slot->second = load(key);
            if (!slot->second.file.empty()) {
                slot->second.drawable.mayLetGo = true;
                byPixels_.emplace(slot->second.view, &slot->second);
            }
        }
        entry.drawable = slot->second.drawable;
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

std::size_t TextureCache::pictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, picture] : byFile_)
        if (picture.view && !picture.letGo) bytes += static_cast<std::size_t>(picture.view->pitch) * picture.view->h;
    return bytes;
}

TextureCache::Picture* TextureCache::pictureOf(const Drawable& drawable) {
    const auto found = byPixels_.find(drawable.pixels);
    return found == byPixels_.end() ? nullptr : found->second;
}

void TextureCache::drawnFromCopy(const Drawable& drawable) {
    Picture* picture = pictureOf(drawable);
    if (!picture || picture->lastFromCopy == frame_) return;
    picture->copiesRun = picture->lastFromCopy + 1 == frame_ ? picture->copiesRun + 1 : 1;
    picture->lastFromCopy = frame_;
}

bool TextureCache::willRead(const Drawable& drawable) {
    Picture* picture = pictureOf(drawable);
    if (!picture) return true;
    picture->lastRead = frame_;
    return !picture->letGo || decodeAgain(*picture);
}

void TextureCache::endFrame() {
    const std::size_t retired = std::erase_if(retired_, [&](const auto& retired) {
        if (retired.second == frame_) return false;
        SDL_DestroyTexture(retired.first);
        return true;
    });
    // The allocator keeps freed pixels it took from the heap; a picture let
    // go is a rare, large free worth handing back.
    if (retired > 0) malloc_trim(0);
    for (auto& [pixels, picture] : byPixels_) {
        if (picture->lastRead == frame_) picture->copiesRun = 0;
        if (!picture->letGo && picture->lastFromCopy == frame_ && picture->copiesRun >= letGoFrames) letGo(*picture);
    }
    ++frame_;
}

void TextureCache::letGo(Picture& picture) {
    SDL_Texture* look = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!look) return;
    copyTextureLook(picture.drawable.texture, look);
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(picture.drawable.texture, &scaling);
    SDL_SetTextureScaleMode(look, scaling);
    replaceTexture(picture, look);
    picture.view->pixels = nullptr;
    picture.letGo = true;
}

bool TextureCache::decodeAgain(Picture& picture) {
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(picture.drawable.texture, &scaling);
    std::optional<TexturePixels> made = plainPngSoftwareTexture(renderer_, picture.file, scaling);
    if (!made) return false; // as short of memory as that: not drawn until it can be
    copyTextureLook(picture.drawable.texture, made->texture);
    picture.view->pixels = made->pixels->pixels;
    picture.view->pitch = made->pixels->pitch;
    replaceTexture(picture, made->texture);
    picture.letGo = false;
    picture.copiesRun = 0;
    return true;
}

void TextureCache::replaceTexture(Picture& picture, SDL_Texture* texture) {
    retire(picture.drawable.texture);
    picture.drawable.texture = texture;
    for (auto& [path, entry] : byPath_)
        if (entry.drawable.pixels == picture.view) entry.drawable.texture = texture;
}

void TextureCache::retire(SDL_Texture* texture) { retired_.emplace_back(texture, frame_); }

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
    // If making it failed the texture is still null, and the next call tries again.
    if (!disc_.texture) disc_ = make(discSurface(discPixels), SDL_ScaleModeLinear);
    return disc_;
}

const Drawable& TextureCache::solid() {
    if (!solid_.texture)
        solid_ = make(checkerSurface(solidPixels, {255, 255, 255, 255}, {255, 255, 255, 255}), SDL_ScaleModeNearest);
    return solid_;
}

} // namespace engine
