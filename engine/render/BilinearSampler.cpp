/*
 * Finds which steps of a line fall inside the sampled part and reads texels along its border. A
 * caller can get the run from coveredRun() once and then sample each step in it without testing
 * again.
 */
#include "engine/render/BilinearSampler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// The ends lie half a texel past the last centre: a part 4 wide covers u from -0.5 up to, but not
// including, 3.5.
BilinearSampler::BilinearSampler(const SDL_Surface& pixels, const SDL_Rect& part)
    : pixels_(pixels), part_(part), uEnd_(part.w * kOne - kOne / 2), vEnd_(part.h * kOne - kOne / 2) {}

std::pair<int, int> BilinearSampler::coveredRun(int64_t u, int64_t v, int64_t du, int64_t dv, int count) const {
    double first = 0, last = count - 1;
    const auto narrow = [&](double start, double step, double low, double high) {
        if (step == 0) {
            // A coordinate that never changes rules out every step or none; last = -1 empties the
            // run.
            if (start < low || start >= high) last = -1;
            return;
        }
        // A negative step makes a the larger, hence the min and max below.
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

// Clamping repeats the border texel: at u = -0.25, x0 is -1 and both columns become 0.
Uint32 BilinearSampler::atEdge(int64_t x0, int64_t y0, Uint32 fx, Uint32 fy) const {
    const int left = column(x0), right = column(x0 + 1);
    const Uint32 top[2] = {row(y0)[left], row(y0)[right]};
    const Uint32 bottom[2] = {row(y0 + 1)[left], row(y0 + 1)[right]};
    return mixFour(top, bottom, fx, fy);
}

int BilinearSampler::column(int64_t x) const {
    return part_.x + static_cast<int>(std::clamp<int64_t>(x, 0, part_.w - 1));
}

} // namespace engine
