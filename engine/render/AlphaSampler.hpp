#pragma once
// Bilinear reads of the alpha alone of part of an ARGB surface, exactly as
// BilinearSampler reads it, for one-colour art whose coverage is all a turned
// copy keeps. The alphas are copied out first, with the edge texels repeated
// one more round: a quarter of the bytes, so the rows a turned line crosses
// stay in cache, and no texel of a covered point needs clamping.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class AlphaSampler {
public:
    AlphaSampler(const SDL_Surface& pixels, const SDL_Rect& part);

    // The alphas of `count` covered steps from (u, v), in BilinearSampler's
    // fixed point, into `out`.
    void alphas(int64_t u, int64_t v, int64_t du, int64_t dv, int count, Uint8* out) const;

private:
    std::size_t stride_;
    std::vector<Uint8> alpha_; // the part's alphas, a texel more on every side
};

} // namespace engine
