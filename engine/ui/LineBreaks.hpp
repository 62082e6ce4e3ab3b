#pragma once
// Line breaks chosen before a dialog's text is drawn: every line fits its box
// with room to spare, so drawing at the screen's pixel size (where glyphs may
// come out a little wider than measured) never wraps a line once more onto
// the text below it. A word too long for a line, such as a path or a file
// name, is broken after one of its separators.
#include "engine/display/Text.hpp"

#include <string>

namespace engine {

struct LineBox {
    std::string font;
    double size = 13;
    double width = 0;
};

// `text` with a newline wherever a line ends: between words, else after the
// last '/', '-', '_' or '.' that fits, else between characters.
std::string breakIntoLines(FontLibrary& fonts, const std::string& text, const LineBox& box);

} // namespace engine
