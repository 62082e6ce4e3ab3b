#include "game/app/components/targetBar.hpp"

#include "game/app/Game.hpp"

namespace vorpido {

TargetBar::TargetBar(Game& game) : game_(game) {}

void TargetBar::init(engine::Group& parent, double x, double y) {
    engine::Display& display = game_.runtime.display();
    targetValue = game_.settings.levelDesign.baseTargetValue;
    bar = std::make_unique<ProgressBar>(
        display, thinBarOptions(parent, display.geometry().visibleWidth() - 20, game_.settings.targetBarColor, targetValue));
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
