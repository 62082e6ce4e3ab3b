#pragma once
// Upright copies at another size on the software renderer, scaled once and
// kept. SDL scales a blended copy through temporary surfaces on every call;
// most images are drawn at the same size frame after frame, and an unscaled
// copy takes SDL's fast blitters. Copies unused for a while are dropped.
#include "engine/render/RowCover.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

class ScaledCopies {
public:
    static constexpr std::uint64_t keepFrames = 60;

    explicit ScaledCopies(SDL_Renderer* renderer);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    struct Copy {
        SDL_Texture* texture = nullptr;
        SurfacePtr pixels;         // the texture's own pixels
        std::vector<Span> painted; // of each row, from its first pixel not wholly transparent to its last
        std::uint64_t lastUsed = 0;
    };

    // `part` of `pixels` (kTextureFormat) scaled to width x height, sampled as
    // `look` is and drawn with its modulation and blend mode; null when it
    // cannot be made.
    SDL_Texture* scaled(const SDL_Surface& pixels, const SDL_Rect& part, SDL_Texture* look, int width, int height);
    // Whether that copy is kept, made or not.
    bool holds(const SDL_Surface& pixels, const SDL_Rect& part, int width, int height) const;
    // The same copy with the rows it paints.
    const Copy* copy(const SDL_Surface& pixels, const SDL_Rect& part, SDL_Texture* look, int width, int height);
    void endFrame();
    // Drops every copy, for when the surfaces they came from go away.
    void clear();
    std::size_t size() const { return copies_.size(); }

private:
    using Key = std::tuple<const SDL_Surface*, int, int, int, int, int, int>;

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
