/*
 * Breaks text into lines and measures them in the pixels of the given font. layoutText cuts at
 * newlines and, when there is a box, passes each paragraph to wrapParagraph, which fills lines
 * greedily at spaces and has fittingPrefix cut what is still too wide. Widths are measured last,
 * over the finished lines.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>

namespace engine {

namespace {

int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// UTF-8 continuation bytes look like 10xxxxxx: in C3 A9 the first byte starts a character, the
// second does not.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The longest prefix (at least one character) of `word` that fits in `boxWidth`.
std::size_t fittingPrefix(TTF_Font* font, const std::string& word, int boxWidth) {
    std::size_t best = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && !startsCharacter(word[end])) continue;
        // The first character is taken even when it is too wide, so a cut is never empty and the
        // caller's loop moves on.
        if (best > 0 && widthOf(font, word.substr(0, end)) > boxWidth) break;
        best = end;
    }
    return best;
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int boxWidth, std::vector<std::string>& out) {
    std::string line;
    bool lineStarted = false;
    std::size_t start = 0;
    // `<=` lets an empty paragraph through once, which yields one empty line.
    while (start <= paragraph.size()) {
        const auto space = std::min(paragraph.find(' ', start), paragraph.size());
        std::string word = paragraph.substr(start, space - start);
        start = space + 1;
        // Repeated spaces give empty words, and joining those puts the spaces back: "a", "", "b"
        // becomes "a  b".
        std::string candidate = lineStarted ? line + " " + word : word;
        if (!lineStarted || widthOf(font, candidate) <= boxWidth) {
            line = std::move(candidate);
            lineStarted = true;
        } else {
            out.push_back(line);
            line = std::move(word);
        }
        while (widthOf(font, line) > boxWidth && line.size() > 1) {
            const auto cut = fittingPrefix(font, line, boxWidth);
            // A single character of several bytes can be too wide and still not be cut; it stays
            // as the line.
            if (cut >= line.size()) break;
            out.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
    }
    out.push_back(line);
}

} // namespace

TextLines layoutText(TTF_Font* font, const std::string& text, int boxWidth) {
    TextLines result;
    result.lineSkip = TTF_FontLineSkip(font);
    std::size_t start = 0;
    while (true) {
        const auto newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        if (boxWidth > 0) wrapParagraph(font, paragraph, boxWidth, result.lines);
        else result.lines.push_back(paragraph);
        // Text ending in a newline gets a last empty line: "a\n" is two lines.
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    for (const auto& line : result.lines) {
        result.widths.push_back(widthOf(font, line));
        result.width = std::max(result.width, result.widths.back());
    }
    return result;
}

} // namespace engine
