#include "engine/render/AlphaSampler.hpp"

#include "engine/render/BilinearSampler.hpp"

#include <algorithm>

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

void AlphaSampler::alphas(int64_t u, int64_t v, int64_t du, int64_t dv, int count, Uint8* out) const {
    constexpr int kBits = BilinearSampler::kFractionBits;
    constexpr int64_t kFraction = BilinearSampler::kOne - 1;
    // Held apart from the members: `out` may alias anything.
    const Uint8* plane = alpha_.data();
    const std::size_t stride = stride_;
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        // A covered point's texel is at most one before the part's first.
        const Uint8* top =
            plane + static_cast<std::size_t>((v >> kBits) + 1) * stride + static_cast<std::size_t>((u >> kBits) + 1);
        const Uint8* bottom = top + stride;
        const auto fx = static_cast<Uint32>((u & kFraction) >> (kBits - 8));
        const auto fy = static_cast<Uint32>((v & kFraction) >> (kBits - 8));
        // The two steps BilinearSampler takes, each cut to whole levels.
        const Uint32 upper = (top[0] * (256 - fx) + top[1] * fx) >> 8;
        const Uint32 lower = (bottom[0] * (256 - fx) + bottom[1] * fx) >> 8;
        out[i] = static_cast<Uint8>((upper * (256 - fy) + lower * fy) >> 8);
    }
}

} // namespace engine
