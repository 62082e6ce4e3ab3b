#pragma once
// The thin bar under the header that counts taps towards the next premium shower.
#include "game/app/components/progressBar.hpp"

#include <functional>
#include <memory>

namespace vorpido {

struct Settings;

class TargetBar {
public:
    TargetBar(engine::Display& display, const Settings& settings);

    void init(engine::Group& parent, double x, double y);
    // Reaching the target empties the bar (any surplus is dropped) and calls onTarget.
    void addCurrentValue(double count, const std::function<void()>& onTarget);

    double currentValue() const { return currentValue_; }
    double targetValue() const { return targetValue_; }
    // Null before init.
    const ProgressBar* bar() const { return bar_.get(); }

private:
    std::unique_ptr<ProgressBar> bar_;
    double currentValue_ = 0;
    double targetValue_ = 0;
    engine::Display& display_;
    const Settings& settings_;
};

} // namespace vorpido
