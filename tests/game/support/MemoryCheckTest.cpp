/*
 * Starts the periodic memory report, advances the game clock and checks how many reports came and
 * how their two texts are formed.
 */
#include "game/support/MemoryCheck.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace vorpido {
namespace {

TEST(MemoryCheck, ReportsEverySecondInItsTwoTexts) {
    testing::TestGame test;
    std::vector<MemoryReport> reports;
    test.game().memoryCheck().start([&](const MemoryReport& report) { reports.push_back(report); });
    test.advance(3500);
    // Reports fall at 1000, 2000 and 3000 ms; the fourth would be due at 4000, after the 3500
    // advanced.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(std::regex_match(reports[0].memoryMessage, std::regex(R"(MEMORY: \d+\.\d{3} KB)")))
        << reports[0].memoryMessage;
    EXPECT_TRUE(std::regex_match(reports[0].textureMessage, std::regex(R"(TEXTURE: \d+\.\d{6})")))
        << reports[0].textureMessage;
}

} // namespace
} // namespace vorpido
