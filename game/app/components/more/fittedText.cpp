#include "game/app/components/more/fittedText.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vorpido {
namespace {

// More than any few lines of a list row can hold; the rest is never measured.
constexpr std::size_t kMostBytes = 300;
// Drawn at the screen's pixel size, glyphs may come out a little wider than
// measured, and a text that just fits would wrap onto one more line.
constexpr double kWidthSlack = 0.94;
// Three dots, not the one-character ellipsis, which the game's font may lack.
constexpr const char* kEllipsis = "...";

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte offsets where characters begin, plus the end.
std::vector<std::size_t> characterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (startsCharacter(text[i])) ends.push_back(i);
    ends.push_back(text.size());
    return ends;
}

std::string trimmedEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace

std::string fittedText(engine::FontLibrary& fonts, const std::string& text, const TextBox& box) {
    const double lineHeight = fonts.measure(box.font, box.fontSize, "Ag", 0).height;
    const auto fits = [&](const std::string& candidate) {
        return fonts.measure(box.font, box.fontSize, candidate, box.width * kWidthSlack).height <=
               box.lines * lineHeight + 0.5;
    };
    if (text.size() <= kMostBytes && fits(text)) return text;

    std::size_t cut = std::min(text.size(), kMostBytes);
    while (cut > 0 && cut < text.size() && !startsCharacter(text[cut])) --cut;
    const std::string head = text.substr(0, cut);
    const std::vector<std::size_t> ends = characterEnds(head);
    // The longest run of whole characters that still fits with the ellipsis behind it.
    std::size_t low = 0, high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(trimmedEnd(head.substr(0, ends[middle - 1])) + kEllipsis)) low = middle;
        else high = middle - 1;
    }
    return (low == 0 ? std::string() : trimmedEnd(head.substr(0, ends[low - 1]))) + kEllipsis;
}

} // namespace vorpido
