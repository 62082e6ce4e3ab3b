#include "engine/render/BilinearSampler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Mixes two ARGB pixels, two channels per multiply; `weight` of `q` is 0..256.
Uint32 mix(Uint32 p, Uint32 q, Uint32 weight) {
    const Uint32 keep = 256 - weight;
    const Uint32 redBlue = (((p & 0x00ff00ffu) * keep + (q & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
    const Uint32 alphaGreen = ((((p >> 8) & 0x00ff00ffu) * keep + ((q >> 8) & 0x00ff00ffu) * weight)) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

} // namespace

BilinearSampler::BilinearSampler(const SDL_Surface& pixels, const SDL_Rect& part)
    : pixels_(pixels), part_(part), uEnd_(part.w * kOne - kOne / 2), vEnd_(part.h * kOne - kOne / 2) {}

std::pair<int, int> BilinearSampler::coveredRun(int64_t u, int64_t v, int64_t du, int64_t dv, int count) const {
    double first = 0, last = count - 1;
    const auto narrow = [&](double start, double step, double low, double high) {
        if (step == 0) {
            if (start < low || start >= high) last = -1;
            return;
        }
        const double a = (low - start) / step, b = (high - start) / step;
        first = std::max(first, std::ceil(std::min(a, b)));
        last = std::min(last, std::floor(std::max(a, b)));
    };
    narrow(static_cast<double>(u), static_cast<double>(du), -kOne / 2.0, static_cast<double>(uEnd_));
    narrow(static_cast<double>(v), static_cast<double>(dv), -kOne / 2.0, static_cast<double>(vEnd_));
    if (last < first) return {0, 0};
    // Rounding may be a step off either way: settle it with the exact test.
    const auto inside = [&](int x) { return covers(u + x * du, v + x * dv); };
    int begin = static_cast<int>(first), end = static_cast<int>(last) + 1;
    while (begin < end && !inside(begin)) ++begin;
    while (end > begin && !inside(end - 1)) --end;
    while (begin > 0 && begin < end && inside(begin - 1)) --begin;
    while (end < count && begin < end && inside(end)) ++end;
    return {begin, begin < end ? end : begin};
}

Uint32 BilinearSampler::at(int64_t u, int64_t v) const {
    const int64_t x0 = u >> kFractionBits, y0 = v >> kFractionBits;
    const Uint32 fx = static_cast<Uint32>((u & (kOne - 1)) >> (kFractionBits - 8));
    const Uint32 fy = static_cast<Uint32>((v & (kOne - 1)) >> (kFractionBits - 8));
    if (static_cast<uint64_t>(x0) < static_cast<uint64_t>(part_.w - 1) &&
        static_cast<uint64_t>(y0) < static_cast<uint64_t>(part_.h - 1)) {
        // Away from the edges: the four texels side by side, nothing to clamp.
        const Uint32* top = row(y0) + part_.x + x0;
        const Uint32* bottom = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(top) + pixels_.pitch);
        return mix(mix(top[0], top[1], fx), mix(bottom[0], bottom[1], fx), fy);
    }
    const int left = column(x0), right = column(x0 + 1);
    const Uint32* top = row(y0);
    const Uint32* bottom = row(y0 + 1);
    return mix(mix(top[left], top[right], fx), mix(bottom[left], bottom[right], fx), fy);
}

int BilinearSampler::column(int64_t x) const {
    return part_.x + static_cast<int>(std::clamp<int64_t>(x, 0, part_.w - 1));
}

const Uint32* BilinearSampler::row(int64_t y) const {
    const int64_t inside = std::clamp<int64_t>(y, 0, part_.h - 1);
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_.pixels) +
                                           (part_.y + inside) * pixels_.pitch);
}

} // namespace engine
