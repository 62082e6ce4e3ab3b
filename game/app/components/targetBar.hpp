#pragma once
// The thin bar under the header that counts taps towards the next premium shower.
#include "game/app/components/progressBar.hpp"
#include "game/config/settings.hpp"

#include <functional>
#include <memory>

namespace vorpido {

class TargetBar {
public:
    TargetBar(engine::Display& display, const Settings& settings);

    void init(engine::Group& parent, double x, double y);
    // Reaching the target empties the bar (any surplus is dropped) and calls onTarget.
    void addCurrentValue(double count, const std::function<void()>& onTarget);

    std::unique_ptr<ProgressBar> bar;
    double currentValue = 0;
    double targetValue = 0;

private:
    engine::Display& display_;
    const Settings& settings_;
};

} // namespace vorpido
