/*
 * Caches the font library's measurement and repeats it when the text, font, size or box changes,
 * so width() and height() only combine stored numbers. A box side above 0 replaces the measured
 * one.
 */
#include "engine/display/Text.hpp"

namespace engine {

Text::Text(FontLibrary& fonts, std::string text, std::string font, double size)
    : fonts_(fonts), text_(std::move(text)), font_(std::move(font)), size_(size) {
    remeasure();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    remeasure();
}

void Text::setFont(std::string font) {
    font_ = std::move(font);
    remeasure();
}

void Text::setFontSize(double size) {
    size_ = size;
    remeasure();
}

void Text::setBox(double width, double height) {
    boxWidth_ = width > 0 ? width : 0;
    boxHeight_ = height > 0 ? height : 0;
    remeasure();
}

// Needs no new measurement, as the outline is added afterwards: a box 100 wide with outline 3
// reports 106.
void Text::setOutline(double units) { outline_ = units > 0 ? units : 0; }

void Text::remeasure() { measured_ = fonts_.measure(font_, size_, text_, boxWidth_); }

double Text::width() const { return (boxWidth_ > 0 ? boxWidth_ : measured_.width) + 2 * outline_; }

double Text::height() const { return (boxHeight_ > 0 ? boxHeight_ : measured_.height) + 2 * outline_; }

} // namespace engine
