#include "engine/render/AlphaSampler.hpp"

#include "engine/render/BilinearSampler.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

AlphaSampler::AlphaSampler(const SDL_Surface& pixels, const SDL_Rect& part)
    : stride_(static_cast<std::size_t>(part.w) + 2), alpha_(stride_ * (static_cast<std::size_t>(part.h) + 2)) {
    for (int y = -1; y <= part.h; ++y) {
        const int inside = std::clamp(y, 0, part.h - 1);
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) +
                                                           (part.y + inside) * pixels.pitch) +
                           part.x;
        Uint8* to = &alpha_[static_cast<std::size_t>(y + 1) * stride_];
        for (int x = 0; x < part.w; ++x) to[x + 1] = static_cast<Uint8>(from[x] >> 24);
        to[0] = to[1];
        to[part.w + 1] = to[part.w];
    }
}

namespace {

// Eight samples' channels side by side; no sum of the mix passes 16 bits.
using Eight = std::uint16_t __attribute__((vector_size(16)));
using EightBytes = std::uint8_t __attribute__((vector_size(8)));

// The two steps BilinearSampler takes, each cut to whole levels.
template <typename Level>
Level mixed(Level topLeft, Level topRight, Level bottomLeft, Level bottomRight, Level fx, Level fy) {
    const Level upper = (topLeft * (256 - fx) + topRight * fx) >> 8;
    const Level lower = (bottomLeft * (256 - fx) + bottomRight * fx) >> 8;
    return (upper * (256 - fy) + lower * fy) >> 8;
}

} // namespace

void AlphaSampler::alphas(int64_t u, int64_t v, int64_t du, int64_t dv, int count, Uint8* out) const {
    constexpr int kBits = BilinearSampler::kFractionBits;
    constexpr int64_t kFraction = BilinearSampler::kOne - 1;
    static_assert(kBits == 16, "the lanes below step a coordinate's low 16 bits");
    // Held apart from the members: `out` may alias anything.
    const Uint8* plane = alpha_.data();
    const std::size_t stride = stride_;
    // A covered point's texel is at most one before the part's first.
    const auto topLeftOf = [&](int64_t atU, int64_t atV) {
        return plane + static_cast<std::size_t>((atV >> kBits) + 1) * stride +
               static_cast<std::size_t>((atU >> kBits) + 1);
    };
    const auto fraction = [](int64_t at) { return static_cast<std::uint16_t>((at & kFraction) >> (kBits - 8)); };
    int i = 0;
    // Eight at a time: the texels read one by one, mixed side by side.
    for (; i + 8 <= count; i += 8) {
        // A fraction is the high byte of a coordinate's low 16 bits, which
        // 16-bit lanes step exactly.
        const Eight steps{0, 1, 2, 3, 4, 5, 6, 7};
        const Eight fx = (static_cast<std::uint16_t>(u) + steps * static_cast<std::uint16_t>(du)) >> 8;
        const Eight fy = (static_cast<std::uint16_t>(v) + steps * static_cast<std::uint16_t>(dv)) >> 8;
        Eight topLeft, topRight, bottomLeft, bottomRight;
        for (int k = 0; k < 8; ++k, u += du, v += dv) {
            const Uint8* top = topLeftOf(u, v);
            topLeft[k] = top[0];
            topRight[k] = top[1];
            bottomLeft[k] = top[stride];
            bottomRight[k] = top[stride + 1];
        }
        const Eight alpha = mixed(topLeft, topRight, bottomLeft, bottomRight, fx, fy);
        const EightBytes bytes = __builtin_convertvector(alpha, EightBytes);
        std::memcpy(out + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i, u += du, v += dv) {
        const Uint8* top = topLeftOf(u, v);
        out[i] =
            static_cast<Uint8>(mixed<Uint32>(top[0], top[1], top[stride], top[stride + 1], fraction(u), fraction(v)));
    }
}

} // namespace engine
