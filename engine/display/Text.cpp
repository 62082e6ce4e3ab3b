#include "engine/display/Text.hpp"

namespace engine {

Text::Text(FontLibrary& fonts, std::string text, std::string font, double size)
    : fonts_(fonts), text_(std::move(text)), font_(std::move(font)), size_(size) {}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measured_.reset();
}

void Text::setFont(std::string font) {
    font_ = std::move(font);
    measured_.reset();
}

void Text::setFontSize(double size) {
    size_ = size;
    measured_.reset();
}

void Text::setBox(double width, double height) {
    boxWidth_ = width > 0 ? width : 0;
    boxHeight_ = height > 0 ? height : 0;
    measured_.reset();
}

// Needs no new measurement, as the outline is added afterwards: a box 100 wide with outline 3
// reports 106.
void Text::setOutline(double units) { outline_ = units > 0 ? units : 0; }

void Text::shrinkToFit(double room, double scale) { pendingFit_ = Fit{room, scale}; }

const TextSize& Text::measured() const {
    if (!measured_) measured_ = fonts_.measure(font_, size_, text_, boxWidth_);
    return *measured_;
}

void Text::settle() const {
    if (!pendingFit_) return;
    const Fit fit = *pendingFit_;
    pendingFit_.reset();
    const double w = width();
    // The scale is part of the layout that waited for this query; the object
    // itself was never made const.
    const_cast<Text*>(this)->setScale(fittedScale(w, fit.room, fit.scale));
}

double Text::width() const {
    settle();
    return (boxWidth_ > 0 ? boxWidth_ : measured().width) + 2 * outline_;
}

double Text::height() const {
    settle();
    return (boxHeight_ > 0 ? boxHeight_ : measured().height) + 2 * outline_;
}

} // namespace engine
