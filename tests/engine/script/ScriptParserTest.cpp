#include "engine/script/ScriptParser.hpp"

#include <gtest/gtest.h>

#include <malloc.h>

#include <functional>
#include <sstream>

namespace engine {
namespace {

Script parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

std::vector<int> linesOf(const Script& script) {
    std::vector<int> lines;
    script.eachStep([&](int line, const ScriptAction&) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

TEST(ScriptParserTest, SkipsCommentsAndBlankLinesButCountsThemAsLines) {
    const Script script = parse("# a session\n\nadvance 100   # wait a bit\n   \ttap 10 20\n#state\nstate\n");
    EXPECT_EQ(linesOf(script), (std::vector<int>{3, 4, 6}));
}

TEST(ScriptParserTest, AcceptsEveryCommandInItsForms) {
    const Script script =
        parse("advance 0\nadvance 16.5\ntap 1.5 -2\ntap giantObject\ntouch began 1 2\ntouch moved 1 2\n"
              "touch ended 1 2\ntouch cancelled 1 2\nkey back\nsuspend\nresume\nexit\naway 3600\n"
              "alert 1\nalert dismiss\nscreenshot shot.png\nstate\nadvance 315576000000\naway 315576000\n"
              "key space down\nkey space repeat\nkey space up\n");
    EXPECT_EQ(linesOf(script).size(), 22u);
}

// One faulty script; message leaves out the "script:N: " prefix, which the test builds from line.
struct BadLine {
    std::string script;
    int line;
    std::string message;
};

class ScriptParserErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrorTest, NamesTheLineAndTheFault) {
    const BadLine& bad = GetParam();
    try {
        parse(bad.script);
        // Reached only if nothing was thrown; without it a parser that accepts the bad line would
        // pass unnoticed.
        FAIL() << "parsed: " << bad.script;
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), bad.line);
        EXPECT_EQ(std::string(error.what()), "script:" + std::to_string(bad.line) + ": " + bad.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptParserErrorTest,
    ::testing::Values(
        BadLine{"advance 10\n\n# note\njump 3\n", 4, "unknown command 'jump'"},
        BadLine{"Advance 10\n", 1, "unknown command 'Advance'"}, BadLine{"advance\n", 1, "usage: advance MS"},
        BadLine{"advance ten\n", 1, "usage: advance MS"}, BadLine{"advance -5\n", 1, "usage: advance MS"},
        BadLine{"advance 10ms\n", 1, "usage: advance MS"}, BadLine{"advance 1 2\n", 1, "usage: advance MS"},
        BadLine{"tap\n", 1, "usage: tap X Y | tap NAME"}, BadLine{"tap 1 y\n", 1, "usage: tap X Y | tap NAME"},
        BadLine{"tap 1 2 3\n", 1, "usage: tap X Y | tap NAME"},
        BadLine{"touch pressed 1 2\n", 1, "usage: touch began|moved|ended|cancelled X Y"},
        BadLine{"touch began 1\n", 1, "usage: touch began|moved|ended|cancelled X Y"},
        BadLine{"key\n", 1, "usage: key NAME [down|up|repeat]"},
        BadLine{"key m pressed\n", 1, "usage: key NAME [down|up|repeat]"},
        BadLine{"key m down now\n", 1, "usage: key NAME [down|up|repeat]"},
        BadLine{"suspend now\n", 1, "usage: suspend"}, BadLine{"exit 0\n", 1, "usage: exit"},
        BadLine{"away -60\n", 1, "usage: away SECONDS"}, BadLine{"away 1.5\n", 1, "usage: away SECONDS"},
        BadLine{"away 315576001\n", 1, "away takes at most ten years (315576000 seconds)"},
        BadLine{"away 9223372036854775807\n", 1, "away takes at most ten years (315576000 seconds)"},
        BadLine{"advance 315576000001\n", 1, "advance takes at most ten years (315576000 seconds)"},
        BadLine{"advance 1e300\n", 1, "advance takes at most ten years (315576000 seconds)"},
        BadLine{"alert 0\n", 1, "usage: alert N | alert dismiss"},
        BadLine{"alert yes\n", 1, "usage: alert N | alert dismiss"},
        BadLine{"alert\n", 1, "usage: alert N | alert dismiss"}, BadLine{"screenshot\n", 1, "usage: screenshot FILE"},
        BadLine{"state now\n", 1, "usage: state"}));

TEST(ScriptParserTest, StopsAtTheFirstBadLine) {
    try {
        parse("advance 1\nbogus\nalso bogus\n");
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 2);
    }
}

TEST(ScriptLoadTest, DashReadsTheGivenStandardInput) {
    std::istringstream in("state\nadvance 5\n");
    EXPECT_EQ(linesOf(loadScript("-", in)), (std::vector<int>{1, 2}));
}

TEST(ScriptLoadTest, AnUnreadableFileIsAScriptErrorWithoutALine) {
    std::istringstream unused;
    try {
        loadScript("/nonexistent/session.txt", unused);
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 0);
        EXPECT_EQ(std::string(error.what()), "script: cannot read /nonexistent/session.txt");
    }
}

// What a script cannot be: each a fault of the script, never a hang or a
// run of nothing.
TEST(ScriptLoadTest, OnlyARegularFileOrAPipeWithinItsBoundsIsAScript) {
    struct Case {
        const char* what;
        std::function<Script()> load;
        int line;
        std::string message;
    };
    std::istringstream unused;
    const std::string directory = ::testing::TempDir();
    std::istringstream longLine("state\n" + std::string(8193, 'x') + "\n");
    std::string endless = "# " + std::string(8000, '#') + "\n";
    while (endless.size() <= (16u << 20)) endless += endless;
    std::istringstream longScript(endless);
    const Case cases[] = {
        {"a directory", [&] { return loadScript(directory, unused); }, 0,
         "script: cannot read " + directory + ": it is not a file or a pipe"},
        {"a device", [&] { return loadScript("/dev/zero", unused); }, 0,
         "script: cannot read /dev/zero: it is not a file or a pipe"},
        {"a line past 8192 characters", [&] { return parseScript(longLine); }, 2,
         "script:2: the line is longer than 8192 characters"},
        {"more than 16 MB", [&] { return parseScript(longScript); }, 0, "script: the script is longer than 16 MB"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "loaded " << c.what;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
        }
    }
}

TEST(ScriptLoadTest, ALineOfExactly8192CharactersAndALastLineWithoutNewlineAreRead) {
    EXPECT_EQ(linesOf(parse("screenshot " + std::string(8192 - 11, 'x') + "\nstate")), (std::vector<int>{1, 2}));
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// The heap in use, as the allocator in this build counts it.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// However many steps it holds, a script keeps little more than its text:
// at the size bound, millions of short lines bound into actions at once
// would take many times the bound.
TEST(ScriptLoadTest, AScriptOfManyShortLinesHoldsLittleMoreThanItsText) {
    std::string text;
    while (text.size() < (4u << 20)) text += "tap a\n";
    std::istringstream in(text);
    const std::size_t before = heapInUse();
    const Script script = parseScript(in);
    EXPECT_LT(heapInUse() - before, text.size() * 3 / 2);
}

} // namespace
} // namespace engine
