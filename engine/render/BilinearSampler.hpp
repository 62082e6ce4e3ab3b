#pragma once
// Bilinear reads of part of an ARGB surface, its edge texels repeated, as SDL
// samples a stretched texture; outside the part nothing is read.
#include <SDL.h>

#include <cstdint>
#include <cstring>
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

    // A covered (u, v), straight (not premultiplied) ARGB; inline, as it
    // runs for every pixel of every turned image.
    Uint32 at(int64_t u, int64_t v) const {
        const int64_t x0 = u >> kFractionBits, y0 = v >> kFractionBits;
        const Uint32 fx = static_cast<Uint32>((u & (kOne - 1)) >> (kFractionBits - 8));
        const Uint32 fy = static_cast<Uint32>((v & (kOne - 1)) >> (kFractionBits - 8));
        if (static_cast<uint64_t>(x0) < static_cast<uint64_t>(part_.w - 1) &&
            static_cast<uint64_t>(y0) < static_cast<uint64_t>(part_.h - 1)) {
            // Away from the edges: the four texels side by side, nothing to clamp.
            const Uint32* top = row(y0) + part_.x + x0;
            const Uint32* bottom = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(top) + pixels_.pitch);
            return mixFour(top, bottom, fx, fy);
        }
        return atEdge(x0, y0, fx, fy);
    }
    // The alpha alone of a covered (u, v).
    Uint32 alphaAt(int64_t u, int64_t v) const { return at(u, v) >> 24; }

private:
    // Eight 16-bit lanes: the channels of two texels side by side. The
    // compiler keeps them in one vector register (SSE2, NEON).
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    using EightBytes = std::uint8_t __attribute__((vector_size(8)));

    static Lanes widened(const Uint32* pair) {
        EightBytes bytes;
        std::memcpy(&bytes, pair, sizeof bytes);
        return __builtin_convertvector(bytes, Lanes);
    }

    // The texels top[0..1] over bottom[0..1] mixed by fx then fy (0..255 of
    // the right and lower texel), each step cut to whole levels.
    static Uint32 mixFour(const Uint32* top, const Uint32* bottom, Uint32 fx, Uint32 fy) {
        const auto kx = static_cast<std::uint16_t>(256 - fx), wx = static_cast<std::uint16_t>(fx);
        const auto ky = static_cast<std::uint16_t>(256 - fy), wy = static_cast<std::uint16_t>(fy);
        const Lanes across{kx, kx, kx, kx, wx, wx, wx, wx};
        const Lanes t = widened(top) * across, b = widened(bottom) * across;
        const Lanes rows = (__builtin_shufflevector(t, b, 0, 1, 2, 3, 8, 9, 10, 11) +
                            __builtin_shufflevector(t, b, 4, 5, 6, 7, 12, 13, 14, 15)) >>
                           8;
        const Lanes down = rows * Lanes{ky, ky, ky, ky, wy, wy, wy, wy};
        const Lanes mixed = (down + __builtin_shufflevector(down, down, 4, 5, 6, 7, 0, 1, 2, 3)) >> 8;
        const EightBytes bytes = __builtin_convertvector(mixed, EightBytes);
        Uint32 pixel;
        std::memcpy(&pixel, &bytes, sizeof pixel);
        return pixel;
    }
    Uint32 atEdge(int64_t x0, int64_t y0, Uint32 fx, Uint32 fy) const;
    int column(int64_t x) const;
    const Uint32* row(int64_t y) const {
        const int64_t inside = y < 0 ? 0 : y >= part_.h ? part_.h - 1 : y;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_.pixels) +
                                               (part_.y + inside) * pixels_.pitch);
    }

    const SDL_Surface& pixels_;
    SDL_Rect part_;
    int64_t uEnd_, vEnd_;
};

} // namespace engine
