#pragma once
// A horizontal bar: a value against a goal, with an optional value text,
// mask and frame. The fill grows from the bar's left end.
#include "engine/display/Display.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vorpido {

struct ProgressBarOptions {
    engine::Group* group = nullptr; // receives the bar when given
    double current = 0;
    double goal = 1;
    double width = 0, height = 0;
    engine::DisplayObjectPtr baseImg;  // default: a width x height rectangle
    engine::DisplayObjectPtr fillImg;  // default: a dark red width x height rectangle
    engine::DisplayObjectPtr frameImg; // drawn over the fill when given
    std::optional<engine::Color> bgColor, fillColor;
    std::string font;
    double fontSize = 12;
    engine::Color textColor{0, 0, 0, 1};
    bool disableBarText = false;
    bool reverseMode = false; // starts full and counts down to empty
    std::optional<engine::Mask> mask;
};

// The thin bars of the game screen: 5 high on a half-transparent grey, no value text.
ProgressBarOptions thinBarOptions(engine::Group& parent, double width, engine::Color fillColor, double goal);

class ProgressBar {
public:
    ProgressBar(engine::Display& display, ProgressBarOptions options);

    // Adds delta; at or beyond the end calls onComplete and returns true.
    bool addBarValue(double delta, const std::function<void()>& onComplete = {});
    void setBarValue(double value);
    void setX(double x) { barGroup->x = x; }
    void setY(double y) { barGroup->y = y; }
    double getX() const { return barGroup->x; }
    double getY() const { return barGroup->y; }
    double getRemainTime() const { return goal - current; }
    void setText(const std::string& text);
    double getBarValue() const { return current; }
    double getGoalValue() const { return goal; }
    void setGoalValue(double value) { goal = value; }
    // Width of the fill as shown, in bar units.
    double fillWidth() const { return fillImg->width(); }
    double width() const { return width_; }

    // Its x and y are the bar's centre.
    engine::Group& group() const { return *barGroup; }
    engine::DisplayObject& base() const { return *baseImg; }
    engine::DisplayObject& fill() const { return *fillImg; }
    // Null when the options disabled the value text.
    engine::Text* valueText() const { return goalText.get(); }

private:
    void showFill(double fillWidth);

    double current;
    double goal;
    double width_, height;
    bool reverseMode;
    engine::GroupPtr barGroup;
    engine::DisplayObjectPtr baseImg, fillImg, frameImg;
    std::shared_ptr<engine::Text> goalText;
};

} // namespace vorpido
