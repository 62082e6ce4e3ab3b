#include "engine/render/ScaledCopies.hpp"

#include "engine/render/DropUnused.hpp"
#include "engine/render/SurfaceTexture.hpp"

namespace engine {

namespace {

std::vector<Span> paintedRows(const SDL_Surface& pixels) {
    std::vector<Span> rows(pixels.h);
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) + y * pixels.pitch);
        const auto shows = [&](int x) { return (row[x] >> 24) != 0; };
        int begin = 0, end = pixels.w;
        while (begin < end && !shows(begin)) ++begin;
        while (end > begin && !shows(end - 1)) --end;
        rows[y] = {begin, end};
    }
    return rows;
}

ScaledCopies::Copy scaledCopy(SDL_Renderer* renderer, const SDL_Surface& pixels, const SDL_Rect& part,
                              SDL_ScaleMode scaling, int width, int height) {
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat));
    if (!scaled) return {};
    auto& source = const_cast<SDL_Surface&>(pixels); // SDL's stretchers only read it
    SDL_Rect from = part;
    const int stretched = scaling == SDL_ScaleModeNearest
                              ? SDL_SoftStretch(&source, &from, scaled.get(), nullptr)
                              : SDL_SoftStretchLinear(&source, &from, scaled.get(), nullptr);
    if (stretched != 0) return {};
    TexturePixels texture = softwareTextureOf(renderer, *scaled, scaling);
    return {texture.texture, std::move(texture.pixels), paintedRows(*scaled)};
}

} // namespace

ScaledCopies::ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

ScaledCopies::~ScaledCopies() { clear(); }

void ScaledCopies::clear() {
    for (auto& [key, copy] : copies_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    copies_.clear();
}

SDL_Texture* ScaledCopies::scaled(const SDL_Surface& pixels, const SDL_Rect& part, SDL_Texture* look, int width,
                                  int height) {
    const Copy* made = copy(pixels, part, look, width, height);
    return made ? made->texture : nullptr;
}

bool ScaledCopies::holds(const SDL_Surface& pixels, const SDL_Rect& part, int width, int height) const {
    return copies_.contains({&pixels, part.x, part.y, part.w, part.h, width, height});
}

const ScaledCopies::Copy* ScaledCopies::copy(const SDL_Surface& pixels, const SDL_Rect& part, SDL_Texture* look,
                                             int width, int height) {
    if (width <= 0 || height <= 0 || pixels.format->format != kTextureFormat) return nullptr;
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(look, &scaling);
    const Key key{&pixels, part.x, part.y, part.w, part.h, width, height};
    auto found = copies_.find(key);
    if (found == copies_.end())
        found = copies_.emplace(key, scaledCopy(renderer_, pixels, part, scaling, width, height)).first;
    Copy& kept = found->second;
    kept.lastUsed = frame_;
    if (!kept.texture) return nullptr;
    copyTextureLook(look, kept.texture);
    return &kept;
}

void ScaledCopies::endFrame() {
    ++frame_;
    dropUnused(copies_, frame_, keepFrames, [](Copy& copy) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    });
}

} // namespace engine
