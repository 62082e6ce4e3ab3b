#pragma once
// Fonts for a session that is never drawn: every character is a fixed share
// of the size wide, so layouts stay plausible without shaping any glyph.
#include "engine/display/Text.hpp"

namespace engine {

class RoughFonts : public FontLibrary {
public:
    TextSize measure(const std::string& font, double size, const std::string& text, double boxWidth) override;
};

} // namespace engine
