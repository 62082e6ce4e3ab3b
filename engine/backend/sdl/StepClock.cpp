#include "engine/backend/sdl/StepClock.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kStepMs = 1000.0 / 60.0;
constexpr double kGridPerMs = 64;

} // namespace

double StepClock::endOfStep(long long k) {
    // k * 64000 is exact; one rounding in the division, as the scheduler's own frame times.
    return std::ceil(static_cast<double>(k) * 1000.0 * kGridPerMs / 60.0) / kGridPerMs;
}

double StepClock::targetFor(double realMs) {
    // The nudge keeps a frame that lands exactly on a step from rounding to the one before.
    const auto due = static_cast<long long>(std::floor((realMs - originMs_) / kStepMs + 1e-9));
    if (due - steps_ > kMostStepsPerFrame) {
        // Behind by more than a frame can catch up: let the game fall behind
        // the real clock instead.
        originMs_ += static_cast<double>(due - steps_ - kMostStepsPerFrame) * kStepMs;
        steps_ += kMostStepsPerFrame;
    } else {
        steps_ = std::max(steps_, due);
    }
    return endOfStep(steps_);
}

void StepClock::resumeAt(double realMs) { originMs_ = realMs - static_cast<double>(steps_) * kStepMs; }

} // namespace engine
