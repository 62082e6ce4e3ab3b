// The simulation's own options, and what it hands on to the launch.
#include "game/simulate/simulationOptions.hpp"

#include <gtest/gtest.h>

namespace vorpido::simulate {
namespace {

// Feeds argument lists to parseSimulation and checks the fields it fills, the arguments it hands
// on and the errors it throws. Good input has two tests: one sets each option away from its
// default, the other gives only the hours. Bad input runs through a table whose rows pair the
// arguments with the exact text of the SimulationOptionError, so rewording a message means
// changing its row.
TEST(SimulationOptionsTest, ReadsEveryOptionAndHandsTheRestOn) {
    const auto parsed =
        parseSimulation({"--simulate", "48", "--strategy=cheapest", "--taps-per-second", "2.5", "--away-hours", "8",
                         "--report", "out", "--ignore-premium", "--seed", "9", "--data-dir=save"});
    EXPECT_EQ(parsed.simulation.hours, 48);
    EXPECT_EQ(parsed.simulation.strategy, Strategy::Cheapest);
    EXPECT_EQ(parsed.simulation.tapsPerSecond, 2.5);
    EXPECT_EQ(parsed.simulation.awayHours, 8);
    EXPECT_EQ(parsed.simulation.report, "out");
    EXPECT_FALSE(parsed.simulation.catchesPremium);
    // Unknown arguments keep their order and spelling: "--seed" and "9" stay two entries,
    // "--data-dir=save" stays one.
    EXPECT_EQ(parsed.launchArguments, (std::vector<std::string>{"--seed", "9", "--data-dir=save"}));
}

TEST(SimulationOptionsTest, DefaultsAreGreedyAtFiveTapsNeverAwayCatchingPremium) {
    const auto parsed = parseSimulation({"--simulate=2"});
    EXPECT_EQ(parsed.simulation.hours, 2);
    EXPECT_EQ(parsed.simulation.strategy, Strategy::Greedy);
    EXPECT_EQ(parsed.simulation.tapsPerSecond, 5);
    EXPECT_EQ(parsed.simulation.awayHours, 0);
    EXPECT_TRUE(parsed.simulation.catchesPremium);
    // The option is found at any position and in its "=" form too.
    EXPECT_TRUE(isAsked({"--seed", "1", "--simulate=2"}));
    EXPECT_FALSE(isAsked({"--headless", "--script", "-"}));
}

TEST(SimulationOptionsTest, ACompareRunsOncePerValueWithTheRestAlike) {
    const auto parsed = parseSimulation(
        {"--simulate", "6", "--strategy", "cheapest", "--compare", "taps-per-second=1,5,20", "--stall-growth=4"});
    ASSERT_EQ(parsed.compared.size(), 3u);
    const std::vector<std::pair<const char*, double>> expected{
        {"taps-per-second=1", 1}, {"taps-per-second=5", 5}, {"taps-per-second=20", 20}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parsed.compared[i].label, expected[i].first);
        EXPECT_EQ(parsed.compared[i].options.tapsPerSecond, expected[i].second);
        EXPECT_EQ(parsed.compared[i].options.strategy, Strategy::Cheapest);
        EXPECT_EQ(parsed.compared[i].options.hours, 6);
        EXPECT_EQ(parsed.compared[i].options.stallGrowthPercent, 4);
    }
    const auto strategies = parseSimulation({"--simulate=1", "--compare=strategy=greedy,none"});
    ASSERT_EQ(strategies.compared.size(), 2u);
    EXPECT_EQ(strategies.compared[1].options.strategy, Strategy::None);
    EXPECT_TRUE(parseSimulation({"--simulate=1"}).compared.empty());
}

struct BadCase {
    std::vector<std::string> args;
    const char* message;
};

class BadSimulationOptionsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSimulationOptionsTest, SayWhatIsWrong) {
    try {
        parseSimulation(GetParam().args);
        // Without this, a case that throws nothing would pass, because the message is only
        // compared in the catch block.
        FAIL() << "accepted";
    } catch (const SimulationOptionError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSimulationOptionsTest,
    ::testing::Values(
        BadCase{{"--simulate"}, "--simulate needs a value"},
        BadCase{{"--simulate", "-3"}, "--simulate expects a number above 0, not '-3'"},
        BadCase{{"--simulate", "0"}, "--simulate expects a number above 0, not '0'"},
        BadCase{{"--simulate", "two"}, "--simulate expects a number, not 'two'"},
        BadCase{{"--simulate", "nan"}, "--simulate expects a number, not 'nan'"},
        BadCase{{"--simulate", "9000"}, "--simulate takes at most 8784, not '9000'"},
        BadCase{{"--simulate", "1", "--strategy", "lazy"}, "--strategy is greedy, cheapest or none, not 'lazy'"},
        BadCase{{"--simulate", "1", "--taps-per-second", "-1"},
                "--taps-per-second expects a number of 0 or more, not '-1'"},
        BadCase{{"--simulate", "1", "--taps-per-second", "5x"}, "--taps-per-second expects a number, not '5x'"},
        BadCase{{"--simulate", "1", "--taps-per-second", "61"}, "--taps-per-second takes at most 60, not '61'"},
        BadCase{{"--simulate", "1", "--away-hours", "24"}, "--away-hours must leave some play in a day (less than 24)"},
        BadCase{{"--simulate", "1", "--report", ""}, "--report needs a directory"},
        BadCase{{"--simulate", "1", "--ignore-premium=yes"}, "--ignore-premium takes no value"},
        BadCase{{"--simulate", "1", "--stall-growth", "0"}, "--stall-growth expects a number above 0, not '0'"},
        BadCase{{"--simulate", "1", "--compare"}, "--compare needs a value"},
        BadCase{{"--simulate", "1", "--compare", "seed=1,2"},
                "--compare expects strategy=, taps-per-second= or away-hours= and values, not 'seed=1,2'"},
        BadCase{{"--simulate", "1", "--compare", "taps-per-second"},
                "--compare expects strategy=, taps-per-second= or away-hours= and values, not 'taps-per-second'"},
        BadCase{{"--simulate", "1", "--compare", "strategy=greedy"}, "--compare takes 2 to 4 values, not 'greedy'"},
        BadCase{{"--simulate", "1", "--compare", "away-hours=1,2,3,4,5"},
                "--compare takes 2 to 4 values, not '1,2,3,4,5'"},
        BadCase{{"--simulate", "1", "--compare", "taps-per-second=1,,5"}, "--taps-per-second expects a number, not ''"},
        BadCase{{"--simulate", "1", "--compare", "away-hours=1,30"}, "--away-hours takes at most 24, not '30'"},
        BadCase{{"--simulate", "1", "--taps-per-second", "3", "--compare", "taps-per-second=1,5"},
                "--taps-per-second is set alone and compared at once; give it in --compare only"}));

} // namespace
} // namespace vorpido::simulate
