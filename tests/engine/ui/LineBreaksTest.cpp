// Dialog texts broken into lines before they are drawn: words kept whole,
// long paths broken after a separator, and every line still fitting its box
// when drawn at a screen's pixel size.
#include "engine/ui/LineBreaks.hpp"
#include "engine/display/FixedWidthFonts.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct BreakCase {
    const char* text;
    double width; // at size 10 every character is 5 wide; a line may fill 94 % of the box
    std::vector<std::string> lines;
};

TEST(LineBreaks, BreaksBetweenWordsThenAfterSeparatorsThenBetweenCharacters) {
    testing::FixedWidthFonts fonts;
    for (const BreakCase& c : {
             BreakCase{"short", 100, {"short"}},
             BreakCase{"", 100, {}},
             BreakCase{"one two three four", 60, {"one two", "three four"}},
             BreakCase{"one two three four", 35, {"one", "two", "three", "four"}},
             BreakCase{"kept\nas given", 100, {"kept", "as given"}},
             BreakCase{"in /tmp/sees/data-dir.", 60, {"in", "/tmp/sees/", "data-dir."}},
             BreakCase{"data.db.unreadable-20270115-080000", 110, {"data.db.unreadable-", "20270115-080000"}},
             BreakCase{"abcdefghijkl", 30, {"abcde", "fghij", "kl"}},
             BreakCase{"wide", 1, {"w", "i", "d", "e"}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(linesOf(breakIntoLines(fonts, c.text, {"system", 10, c.width})), c.lines);
    }
}

struct ScreenCase {
    const char* profile;
    double scale; // device pixels per canvas unit
};

// Glyphs drawn at a screen's pixel size come out a little wider than measured
// at canvas size: no line may then wrap once more onto the text below it.
TEST(LineBreaks, EveryLineFitsItsBoxAtEachScreensPixelSize) {
    TtfFontLibrary fonts;
    const std::string message = "Your saved game could not be read, so a new game has started. The old file was kept "
                                "as data.db.unreadable-20270115-080000 in /home/player/.local/share/vorpido.";
    for (const ScreenCase& screen : {ScreenCase{"iphone4", 2}, ScreenCase{"iphone5", 2}, ScreenCase{"ipad", 2},
                                     ScreenCase{"android-tall", 3.375}, ScreenCase{"android-short", 1.5}}) {
        SCOPED_TRACE(screen.profile);
        for (const auto& [text, font, size] : {std::tuple{std::string("Saved game unreadable"), "system-bold", 17.0},
                                               std::tuple{message, "system", 13.0}}) {
            const double width = 238;
            for (const std::string& line : linesOf(breakIntoLines(fonts, text, {font, size, width}))) {
                EXPECT_LE(fonts.measure(font, size * screen.scale, line, 0).width / screen.scale, width) << line;
                EXPECT_EQ(line.find("-08"), std::string::npos) << "no break inside a group of digits";
            }
        }
    }
}

} // namespace
} // namespace engine
