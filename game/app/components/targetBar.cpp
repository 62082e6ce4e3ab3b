#include "game/app/components/targetBar.hpp"

#include "game/app/Game.hpp"

namespace vorpido {

TargetBar::TargetBar(Game& game) : game_(game) {}

void TargetBar::init(engine::Group& parent, double x, double y) {
    engine::Display& display = game_.runtime.display();
    targetValue = game_.settings.levelDesign.baseTargetValue;
    ProgressBarOptions options;
    options.group = &parent;
    options.width = display.geometry().visibleWidth() - 20;
    options.height = 5;
    options.bgColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    options.fillColor = game_.settings.targetBarColor;
    options.disableBarText = true;
    options.goal = targetValue;
    bar = std::make_unique<ProgressBar>(display, options);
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
