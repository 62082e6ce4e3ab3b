/*
 * Pure easing curves over normalised time, without any state. Transitions::update() scales a
 * channel's distance by the result, calls them only for t from 0 to below 1, and writes the end
 * value itself.
 */
#include "engine/animation/Transitions.hpp"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {
constexpr double kBack = 1.70158; // the customary ~10% overshoot
constexpr double kBackInOut = kBack * 1.525;
constexpr double kPi = std::numbers::pi;
} // namespace

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
double inCubic(double t) { return t * t * t; }
double outCubic(double t) { return 1 - std::pow(1 - t, 3); }
double inOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3); }
double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
double outSine(double t) { return std::sin(t * kPi / 2); }
double inOutSine(double t) { return (1 - std::cos(kPi * t)) / 2; }
// At t = 0 the power is still 2^-10, about 0.001, so the guard makes the curve start at exactly 0.
double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double outExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double inBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double outBack(double t) { return 1 - inBack(1 - t); }

double inOutBack(double t) {
    const double u = 2 * t;
    // Both halves give 0.5 at t = 0.5 (u = 1, v = -1), so the curve has no jump there.
    if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    const double v = u - 2;
    return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}

double outElastic(double t) {
    if (t <= 0) return 0;
    // The formula gives about 1.0005 at t = 1; the guard makes it end on 1.
    if (t >= 1) return 1;
    return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
}

// Four arcs of one parabola, shifted so that they meet at 1: at t = 1 / d the first gives 1, and
// the second gives 0.25 + 0.75.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

} // namespace engine::easing
