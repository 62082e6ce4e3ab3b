/*
 * Draws from one shared engine, so every call shifts the results of later ones.
 */
#include "engine/core/Random.hpp"

#include <utility>

namespace engine {

int Random::range(int lo, int hi) {
    // The distribution requires lo <= hi.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

double Random::uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

} // namespace engine
