#pragma once
// The tap multiplier 1 to 5: fast tapping steps it up, a pause lets it decay
// one step at a time with delays that double at every step.
#include "engine/core/Scheduler.hpp"
#include "engine/core/Subscription.hpp"

namespace vorpido {

class ComboRule {
public:
    explicit ComboRule(engine::Scheduler& scheduler) : scheduler_(scheduler) {}
    ComboRule(const ComboRule&) = delete;
    ComboRule& operator=(const ComboRule&) = delete;

    void reset();
    void tap();
    // Closes the one-second window: its taps become the rate the next taps need.
    void closeWindow();

    int multiplierPerTap() const { return multiplierPerTap_; }
    int upgradeCounter() const { return upgradeCounter_; }

private:
    void restartDecay(double delayMs);

    engine::Scheduler& scheduler_;
    int multiplierPerTap_ = 1;
    int upgradeCounter_ = 0;
    int windowTaps_ = 0;
    int previousWindowTaps_ = 0;
    engine::Subscription decay_;
};

} // namespace vorpido
