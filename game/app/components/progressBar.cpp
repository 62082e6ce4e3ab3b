/*
 * Stacks a base, a fill and an optional frame and text in one group, and turns a value into a fill
 * width. addBarValue and setBarValue both scale the value by the goal and leave the drawing to
 * showFill, which alone sizes and places the fill. The stored value is not clamped; only the drawn
 * width is held to the bar's ends.
 */
#include "game/app/components/progressBar.hpp"

#include "game/support/format.hpp"

#include <algorithm>

namespace vorpido {
namespace {

const engine::Color kDarkRed{123.0f / 255.0f, 0, 0, 1};

// Rectangles are coloured by fill and images by tint; other kinds of object are left as they are.
void tint(engine::DisplayObject& object, const engine::Color& color) {
    if (auto* rect = dynamic_cast<engine::Rect*>(&object)) rect->fill = color;
    else if (auto* image = dynamic_cast<engine::Image*>(&object)) image->tint = color;
}

engine::DisplayObjectPtr rectangle(double width, double height, std::optional<engine::Color> color = {}) {
    auto rect = std::make_shared<engine::Rect>(width, height);
    if (color) rect->fill = *color;
    return rect;
}

} // namespace

ProgressBarOptions thinBarOptions(engine::Group& parent, double width, engine::Color fillColor, double goal) {
    ProgressBarOptions options;
    options.group = &parent;
    options.width = width;
    options.height = 5;
    options.bgColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    options.fillColor = fillColor;
    options.disableBarText = true;
    options.goal = goal;
    return options;
}

// The default rectangles use width_ and height, so these members must stay declared before the
// images.
ProgressBar::ProgressBar(engine::Display& display, ProgressBarOptions options)
    : current(options.current),
      goal(options.goal),
      width_(options.width),
      height(options.height),
      reverseMode(options.reverseMode),
      barGroup(display.newGroup(options.group)),
      baseImg(options.baseImg ? options.baseImg : rectangle(width_, height)),
      fillImg(options.fillImg ? options.fillImg : rectangle(width_, height, kDarkRed)),
      frameImg(options.frameImg) {
    // Insertion order is drawing order: base, fill, frame, then text.
    baseImg->x = baseImg->y = 0;
    if (options.bgColor) tint(*baseImg, *options.bgColor);
    barGroup->insert(baseImg);

    if (options.fillColor) tint(*fillImg, *options.fillColor);
    fillImg->mask = options.mask;
    barGroup->insert(fillImg);
    showFill(1);

    if (frameImg) {
        frameImg->x = frameImg->y = 0;
        barGroup->insert(frameImg);
    }
    if (!options.disableBarText) {
        goalText = display.newText(barGroup.get(), "", 0, 0, options.font, options.fontSize);
        goalText->color = options.textColor;
    }
    // From a current of 0, adding a goal of 60 makes the value 60 and the fill full. The text must
    // exist by now to receive the number.
    if (reverseMode) addBarValue(goal);
}

// Once the fill is gone from the display, nothing changes and the result is false. With goal 10
// and value 8, adding 5 stores 13, fills the bar and returns true.
bool ProgressBar::addBarValue(double delta, const std::function<void()>& onComplete) {
    if (!fillImg || fillImg->isRemoved()) return false;
    current += delta;
    const bool reachedEnd = reverseMode ? current <= 0 : current >= goal;
    if (reachedEnd) {
        if (onComplete) onComplete();
        showFill(reverseMode ? 0 : width_);
    } else {
        showFill(current / goal * width_);
    }
    if (goalText) goalText->setText(format::numberText(current));
    return reachedEnd;
}

// Unlike addBarValue, this calls no callback and leaves the text alone. Testing against the goal
// first keeps 0 of 0 from being divided.
void ProgressBar::setBarValue(double value) {
    current = value;
    showFill(current >= goal ? width_ : current / goal * width_);
}

void ProgressBar::setText(const std::string& text) {
    if (goalText) goalText->setText(text);
}

void ProgressBar::showFill(double fillWidth) {
    // A negative value would draw a mirrored fill; show it empty instead.
    fillImg->setSize(std::max(0.0, fillWidth), height);
    // The left end stays put as the width changes: in a bar 200 wide, a fill of 50 spans -100 to
    // -50. Its centre is then at -75, and the mask's x of 75 offsets that.
    fillImg->anchorX = 0;
    fillImg->anchorY = 0.5;
    fillImg->x = -width_ / 2;
    fillImg->y = 0;
    if (fillImg->mask) fillImg->mask->x = (width_ - fillImg->contentWidth()) * 0.5;
}

} // namespace vorpido
