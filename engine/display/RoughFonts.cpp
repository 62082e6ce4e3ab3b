#include "engine/display/RoughFonts.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr double kAdvance = 0.55;   // of the size, about a bold sans face's average
constexpr double kLineHeight = 1.2; // of the size

// Code points, not bytes, so accented names measure like plain ones.
double characters(std::string_view line) {
    return static_cast<double>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

TextSize RoughFonts::measure(const std::string&, double size, const std::string& text, double boxWidth) {
    double widest = 0, lines = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const double width = kAdvance * size * characters(std::string_view(text).substr(start, end - start));
        widest = std::max(widest, width);
        lines += boxWidth > 0 ? std::max(1.0, std::ceil(width / boxWidth)) : 1;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {boxWidth > 0 ? boxWidth : widest, lines * kLineHeight * size};
}

} // namespace engine
