/*
 * Turns tapping speed into a multiplier. Each tap is judged by the count of the window closed
 * before it, so the owner has to call closeWindow regularly.
 */
#include "game/app/models/ComboRule.hpp"

#include <array>

namespace vorpido {
namespace {

constexpr int kTopMultiplier = 5;
// Indexed by multiplier - 1.
constexpr std::array<int, 4> kStepUpThresholds = {10, 30, 50, 70};
constexpr std::array<int, 5> kTapRateThresholds = {0, 5, 9, 12, 12};

int tapRateThreshold(int multiplier) { return kTapRateThresholds[static_cast<std::size_t>(multiplier - 1)]; }

} // namespace

void ComboRule::reset() {
    decay_.cancel();
    multiplierPerTap_ = 1;
    upgradeCounter_ = 0;
    windowTaps_ = 0;
    previousWindowTaps_ = 0;
}

void ComboRule::tap() {
    const int m = multiplierPerTap_;
    const int rateNeeded = tapRateThreshold(m);
    // Multiplier 1 has threshold 0, so the guard also prevents a division by zero. At 3 the pause
    // is 2000 / 9, about 222 ms.
    if (m > 1) restartDecay(2000.0 / rateNeeded);
    ++windowTaps_;
    if (previousWindowTaps_ >= rateNeeded) ++upgradeCounter_;
    if (m < kTopMultiplier && upgradeCounter_ >= kStepUpThresholds[static_cast<std::size_t>(m - 1)]) {
        upgradeCounter_ = 0;
        multiplierPerTap_ = m + 1;
    }
}

void ComboRule::closeWindow() {
    previousWindowTaps_ = windowTaps_;
    windowTaps_ = 0;
}

void ComboRule::restartDecay(double delayMs) {
    if (multiplierPerTap_ == 1) return;
    decay_ = scheduler_.after(delayMs, [this, delayMs] {
        upgradeCounter_ = 0;
        --multiplierPerTap_;
        // Falling from 3 takes 222 ms, then 444 ms more, and ends at 1.
        restartDecay(delayMs * 2);
    });
}

} // namespace vorpido
