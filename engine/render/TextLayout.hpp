#pragma once
// Line breaking shared by text measurement and text rendering, so a text is
// drawn exactly as it was measured.
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

struct TextLines {
    std::vector<std::string> lines;
    std::vector<int> widths; // pixels, one per line
    int width = 0;           // the widest line
    int lineSkip = 0;
    int height() const { return static_cast<int>(lines.size()) * lineSkip; }
};

// Splits at newlines and, with boxWidth > 0 (pixels), wraps at spaces; a word
// wider than the box is broken between characters.
TextLines layoutText(TTF_Font* font, const std::string& text, int boxWidth);

} // namespace engine
