#include "engine/ui/LineBreaks.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// What a line may fill of its box; the rest absorbs the difference between
// measured and drawn glyph widths.
constexpr double kWidthSlack = 0.94;
constexpr std::string_view kSeparators = "/-_.";

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

class LineBreaker {
public:
    LineBreaker(FontLibrary& fonts, const LineBox& box) : fonts_(fonts), box_(box) {}

    std::string paragraph(const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t space = std::min(text.find(' ', start), text.size());
            std::string word = text.substr(start, space - start);
            start = space + 1;
            if (!line.empty() && fits(line + " " + word)) {
                line += " " + word;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            while (!fits(word) && word.size() > 1) {
                const std::size_t cut = cutOf(word);
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = word;
        }
        lines.push_back(line);
        std::string joined = lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) joined += "\n" + lines[i];
        return joined;
    }

private:
    bool fits(const std::string& line) const {
        return fonts_.measure(box_.font, box_.size, line, 0).width <= box_.width * kWidthSlack;
    }

    // Where to break a word too wide for a line: after the last separator
    // that fits, else after the last whole character that fits (at least one).
    std::size_t cutOf(const std::string& word) const {
        std::size_t afterSeparator = 0, afterCharacter = 0;
        for (std::size_t end = 1; end < word.size(); ++end) {
            if (!startsCharacter(word[end])) continue;
            if (!fits(word.substr(0, end))) break;
            afterCharacter = end;
            if (kSeparators.find(word[end - 1]) != std::string_view::npos) afterSeparator = end;
        }
        if (afterSeparator > 0) return afterSeparator;
        if (afterCharacter > 0) return afterCharacter;
        std::size_t first = 1;
        while (first < word.size() && !startsCharacter(word[first])) ++first;
        return first;
    }

    FontLibrary& fonts_;
    const LineBox& box_;
};

} // namespace

std::string breakIntoLines(FontLibrary& fonts, const std::string& text, const LineBox& box) {
    LineBreaker breaker(fonts, box);
    std::string broken;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        broken += breaker.paragraph(text.substr(start, newline == std::string::npos ? newline : newline - start));
        if (newline == std::string::npos) return broken;
        broken += '\n';
        start = newline + 1;
    }
}

} // namespace engine
