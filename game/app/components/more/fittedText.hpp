#pragma once
// Shortens a text from outside the game (a promotion's headline, an offer's
// name) so that it fits a few lines of a box, instead of spilling over the row
// or asking the font library to lay out kilobytes.
#include "engine/display/Text.hpp"

#include <string>

namespace vorpido {

struct TextBox {
    std::string font;
    double fontSize = 14;
    double width = 0;
    int lines = 1;
};

// `text` whole when it fits `box`, else cut after a whole character and
// ended with "...".
std::string fittedText(engine::FontLibrary& fonts, const std::string& text, const TextBox& box);

} // namespace vorpido
