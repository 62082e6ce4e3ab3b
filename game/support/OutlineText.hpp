#pragma once
// Text with an outline: a copy stroked `thickness` wide in the line colour,
// an optional drop shadow, and the text itself centred on top.
#include "engine/display/Group.hpp"
#include "engine/display/Text.hpp"

#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

struct Ui;

struct OutlineTextOptions {
    engine::Group* parent = nullptr;
    std::string text;
    std::string font; // empty = the game's primary font
    double fontSize = 14;
    double width = 0, height = 0; // text box of every copy; 0 = none
    engine::TextAlign align = engine::TextAlign::Center;
    double thickness = 1;
    engine::Color lineColor{0, 0, 0, 1};
    engine::Color innerColor{1, 1, 1, 1};
    bool hasShadow = false;
};

class OutlineText {
public:
    OutlineText(engine::Runtime& runtime, const Ui& ui);

    // The group is placed by the centre of its children's bounds: its (x, y)
    // is where that centre goes. Colours are drawn opaque.
    engine::GroupPtr newOutlineTextP(const OutlineTextOptions& options);
    engine::GroupPtr newOutlineText(engine::Group* parent, const std::string& text,
                                    engine::Color innerColor = {1, 1, 1, 1}, engine::Color lineColor = {0, 0, 0, 1},
                                    const std::string& font = {}, double fontSize = 14, double thickness = 1);

private:
    engine::Runtime& runtime_;
    const Ui& ui_;
};

} // namespace vorpido
