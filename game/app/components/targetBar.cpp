#include "game/app/components/targetBar.hpp"
#include "game/config/settings.hpp"

namespace vorpido {

TargetBar::TargetBar(engine::Display& display, const Settings& settings) : display_(display), settings_(settings) {}

void TargetBar::init(engine::Group& parent, double x, double y) {
    targetValue_ = settings_.levelDesign.baseTargetValue;
    bar_ = std::make_unique<ProgressBar>(display_, thinBarOptions(parent, display_.geometry().visibleWidth() - 20,
                                                                  settings_.targetBarColor, targetValue_));
    bar_->setX(x - 10);
    bar_->setY(y);
    currentValue_ = 0;
    bar_->setBarValue(currentValue_);
}

void TargetBar::addCurrentValue(double count, const std::function<void()>& onTarget) {
    // With a target of 100, adding 10 to 95 leaves 0. The count is cleared before the callback, so
    // anything the callback adds starts from zero.
    if (currentValue_ + count >= targetValue_) {
        currentValue_ = 0;
        if (onTarget) onTarget();
    } else {
        currentValue_ += count;
    }
    bar_->setBarValue(currentValue_);
}

} // namespace vorpido
