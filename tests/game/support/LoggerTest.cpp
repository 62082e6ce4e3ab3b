/*
 * Checks the logger's threshold, its line format and its on-screen viewer. The fixture redirects
 * output to a string stream, which the tests read back. The viewer is a second destination: once
 * viewer() has built it, lines that pass the threshold go to its board as well as to the stream.
 * Its buttons show or hide the board, switch recording on or off and clear the text, and these
 * states are independent of one another.
 */
#include "game/support/Logger.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace vorpido {
namespace {

class LoggerTest : public ::testing::Test {
protected:
    testing::TestGame test;
    Logger& logger = test.game().logger();
    std::ostringstream out;

    void SetUp() override { logger.setOutput(&out); }
    // Each message is the first letter of its level, so the last character of a written line tells
    // which level wrote it.
    void logAll() {
        logger.debug("d");
        logger.info("i");
        logger.warn("w");
        logger.error("e");
    }
};

struct ThresholdCase {
    int threshold;
    const char* levelsWritten;
};

TEST_F(LoggerTest, WritesOnlyLevelsAtOrAboveTheThreshold) {
    // A new logger starts at the threshold that lets none of the four levels through.
    EXPECT_EQ(logger.level(), Logger::RELEASE);
    const ThresholdCase cases[] = {
        {Logger::RELEASE, ""}, {Logger::ERROR, "e"},    {Logger::WARN, "we"},
        {Logger::INFO, "iwe"}, {Logger::DEBUG, "diwe"},
    };
    for (const auto& c : cases) {
        // Empties the stream, so that lines from the previous threshold are not counted again.
        out.str("");
        logger.setLevel(c.threshold);
        logAll();
        std::string written;
        std::istringstream lines(out.str());
        // getline drops the line break, which leaves the message letter as the last character.
        // With WARN the two lines yield "we", in the order of the calls.
        for (std::string line; std::getline(lines, line);) written += line.back();
        EXPECT_EQ(written, c.levelsWritten) << "threshold " << c.threshold;
    }
}

TEST_F(LoggerTest, ALineNamesTimeLevelCallerFileAndLine) {
    logger.setLevel(Logger::DEBUG);
    // The warn call has to stay on the very next line, or the expected number is wrong.
    const int line = __LINE__ + 1;
    logger.warn("low on food");
    // Group 1 is the time and group 2 the line number; both are compared separately below. The
    // file appears by name only, without its directories.
    const std::regex form(R"((\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}) \[WARN\] LoggerTest\.cpp:(\d+): low on food\n)");
    std::smatch match;
    const std::string text = out.str();
    ASSERT_TRUE(std::regex_match(text, match, form)) << text;
    EXPECT_EQ(match[2], std::to_string(line));

    // The time is the game clock's local time.
    const std::time_t now = test.runtime().scheduler().calendarSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y/%m/%d %H:%M:%S", &local);
    EXPECT_EQ(match[1], expected);
}

TEST_F(LoggerTest, TheViewerCollectsLinesWhileEnabled) {
    logger.setLevel(Logger::INFO);
    logger.viewer();
    ASSERT_NE(logger.loggerBoard(), nullptr);
    // Collecting does not depend on the board being shown: the next line is recorded while it is
    // hidden.
    EXPECT_FALSE(logger.loggerBoard()->isVisible);
    logger.info("first");
    EXPECT_NE(logger.loggerBoard()->text().find("first\n"), std::string::npos);
    EXPECT_NE(out.str().find("first"), std::string::npos) << "the console still gets it";
}

TEST_F(LoggerTest, ViewerButtonsToggleBoardRecordingAndClear) {
    logger.setLevel(Logger::INFO);
    logger.viewer();
    auto* group = logger.loggerBoard()->parent();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->numChildren(), 4u);
    // The order of the children matters here: the buttons are reached by index, and their places,
    // 35 units apart from the right edge, confirm which is which.
    auto& visibleBtn = *group->child(1);
    auto& enableBtn = *group->child(2);
    auto& clearBtn = *group->child(3);
    EXPECT_EQ(visibleBtn.x, test.runtime().display().contentWidth() - 5);
    EXPECT_EQ(enableBtn.x, test.runtime().display().contentWidth() - 40);
    EXPECT_EQ(clearBtn.x, test.runtime().display().contentWidth() - 75);
    engine::TapEvent tap;

    // Handlers are called directly, so neither position nor visibility decides whether a tap
    // arrives.
    visibleBtn.tapHandler(tap);
    EXPECT_TRUE(logger.loggerBoard()->isVisible);
    EXPECT_TRUE(enableBtn.isVisible && clearBtn.isVisible);
    EXPECT_EQ(visibleBtn.alpha, 1);

    enableBtn.tapHandler(tap);
    EXPECT_FALSE(logger.isViewerEnabled());
    // With recording off the board must not take this line, and switching it on again does not
    // bring it back.
    logger.info("unseen");
    EXPECT_EQ(logger.loggerBoard()->text().find("unseen"), std::string::npos);
    enableBtn.tapHandler(tap);
    logger.info("seen");
    EXPECT_NE(logger.loggerBoard()->text().find("seen"), std::string::npos);

    clearBtn.tapHandler(tap);
    EXPECT_EQ(logger.loggerBoard()->text(), "");

    visibleBtn.tapHandler(tap);
    EXPECT_FALSE(logger.loggerBoard()->isVisible);
    // The button is half transparent while the board is hidden and opaque while it is shown.
    EXPECT_EQ(visibleBtn.alpha, 0.5);
}

TEST_F(LoggerTest, TheViewerStaysInFront) {
    logger.viewer();
    auto* viewerGroup = logger.loggerBoard()->parent();
    // A group added later would lie in front of the viewer, as the stage's last child is the
    // frontmost.
    test.runtime().display().newGroup(&test.runtime().display().stage());
    // Longer than one frame at 60 per second, which gives the viewer time to move back to the end.
    test.advance(20);
    auto& stage = test.runtime().display().stage();
    EXPECT_EQ(stage.child(stage.numChildren() - 1).get(), viewerGroup);
}

} // namespace
} // namespace vorpido
