#pragma once
// Every character is half the font size wide and a line is the font size
// high, so sizes in tests are easy to reckon.
#include "engine/display/Text.hpp"

#include <cmath>

namespace engine::testing {

class FixedWidthFonts : public FontLibrary {
public:
    TextSize measure(const std::string&, double size, const std::string& text, double boxWidth) override {
        ++calls;
        const double width = 0.5 * size * static_cast<double>(text.size());
        if (boxWidth <= 0) return {width, size};
        const double lines = std::max(1.0, std::ceil(width / boxWidth));
        return {boxWidth, lines * size};
    }
    int calls = 0;
};

} // namespace engine::testing
