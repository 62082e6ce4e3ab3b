#include "game/app/components/targetBar.hpp"

namespace vorpido {

TargetBar::TargetBar(engine::Display& display, const Settings& settings) : display_(display), settings_(settings) {}

void TargetBar::init(engine::Group& parent, double x, double y) {
    targetValue = settings_.levelDesign.baseTargetValue;
    bar = std::make_unique<ProgressBar>(display_, thinBarOptions(parent, display_.geometry().visibleWidth() - 20,
                                                                 settings_.targetBarColor, targetValue));
    bar->setX(x - 10);
    bar->setY(y);
    currentValue = 0;
    bar->setBarValue(currentValue);
}

void TargetBar::addCurrentValue(double count, const std::function<void()>& onTarget) {
    if (currentValue + count >= targetValue) {
        currentValue = 0;
        if (onTarget) onTarget();
    } else {
        currentValue += count;
    }
    bar->setBarValue(currentValue);
}

} // namespace vorpido
