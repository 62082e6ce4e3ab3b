#pragma once
// Bilinear reads of part of an ARGB surface, its edge texels repeated, as SDL
// samples a stretched texture; outside the part nothing is read.
#include <SDL.h>

#include <cstdint>
#include <utility>

namespace engine {

class BilinearSampler {
public:
    static constexpr int kFractionBits = 16;
    static constexpr int64_t kOne = int64_t{1} << kFractionBits;

    BilinearSampler(const SDL_Surface& pixels, const SDL_Rect& part);

    // (u, v) in fixed point, source pixel centres at whole numbers.
    bool covers(int64_t u, int64_t v) const { return u >= -kOne / 2 && v >= -kOne / 2 && u < uEnd_ && v < vEnd_; }

    // The first and past-the-last of `count` steps from (u, v) that the part
    // covers; the covered steps of a line through a rectangle are one run.
    std::pair<int, int> coveredRun(int64_t u, int64_t v, int64_t du, int64_t dv, int count) const;

    // A covered (u, v), straight (not premultiplied) ARGB.
    Uint32 at(int64_t u, int64_t v) const;
    // The alpha alone of a covered (u, v).
    Uint32 alphaAt(int64_t u, int64_t v) const { return at(u, v) >> 24; }

private:
    int column(int64_t x) const;
    const Uint32* row(int64_t y) const;

    const SDL_Surface& pixels_;
    SDL_Rect part_;
    int64_t uEnd_, vEnd_;
};

} // namespace engine
