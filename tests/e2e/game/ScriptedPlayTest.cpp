/*
 * Plays short scripts on the built game and checks what comes out: trace lines, the JSON of
 * `state` commands, and the saved database. Each test makes its own Player, whose play call writes
 * the script, runs the game and returns its output. Where a test plays twice, the second run
 * starts on the data directory the first one left, so the order of the plays matters. The seed and
 * the starting clock are the same in each run, which lets the checks ask for exact numbers.
 */
#include "ScriptedSession.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

TEST(ScriptedPlayTest, StartsTheServicesInOrderAndTapsCount) {
    Player player;
    const SessionOutput out = player.play("advance 100\n" + repeated("tap giantObject", 10) + "key space\nstate\n");
    ASSERT_EQ(out.status, 0);
    ASSERT_GE(out.lines.size(), 5u);
    // The five lines are compared whole and in order; the size check above keeps begin() + 5
    // inside the vector.
    const std::vector<std::string> startUp(out.lines.begin(), out.lines.begin() + 5);
    EXPECT_EQ(startUp, (std::vector<std::string>{"statusbar hidden", "ad init revmob", "ad init admob",
                                                 "ad init chartboost", "analytics start usage"}))
        << "the ad networks first of all";
    EXPECT_TRUE(out.has("sound app/assets/vorp/audios/click.mp3"));
    const auto states = out.states();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["multiplierPerTap"], 2) << "ten taps";
    EXPECT_EQ(states[0]["total"], 10 + 2) << "the key tapped at the new multiplier";
    EXPECT_EQ(states[0]["falling"], 11);
}

// The fever starts at 299999 + 1 = 300000 ms and ends 14999 + 1 = 15000 ms later, so its 300 steps
// are 50 ms each. A state on both sides of each edge catches a shift of one millisecond.
TEST(ScriptedPlayTest, TheFeverBeginsOnTimeAndLastsThreeHundredSteps) {
    Player player;
    const auto states =
        player
            .play("advance 299999\nstate\nadvance 1\nstate\ntap giantObject\nadvance 14999\nstate\nadvance 1\nstate\n")
            .states();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["fever"], false);
    EXPECT_EQ(states[1]["fever"], true);
    EXPECT_EQ(states[2]["fever"], true);
    EXPECT_EQ(states[2]["total"], 10) << "a tap in the fever is worth ten";
    EXPECT_EQ(states[3]["fever"], false);
    EXPECT_EQ(states[3]["countdown"], 300);
}

TEST(ScriptedPlayTest, ACaughtPremiumObjectCountsInThatSecond) {
    Player player;
    // A thousand taps release the shower. A touch reaches only what is on the
    // screen, and the last of the shower (the frontmost) is there by 8 s.
    const auto states = player
                            .play("advance 100\n" + repeated("tap giantObject", 1000) +
                                  "advance 7900\nstate\ntap premiumObject\nadvance 1000\nstate\n")
                            .states();
    ASSERT_EQ(states.size(), 2u);
    // Reads 0 after 1000 taps, while the 1500 taps of a later test read 500: the bar starts over
    // at a thousand.
    EXPECT_EQ(states[0]["target"], 0);
    EXPECT_EQ(states[1]["total"].get<double>() - states[0]["total"].get<double>(), 200);
    EXPECT_EQ(states[1]["opsShown"], 200);
}

TEST(ScriptedPlayTest, TheBackKeyNeverEndsTheGame) {
    Player player;
    const SessionOutput out = player.play("advance 100\nkey back\nadvance 100\nstate\n");
    EXPECT_EQ(out.status, 0);
    // The state command comes after the key, so its line shows that the script went on.
    EXPECT_EQ(out.states().size(), 1u);
}

TEST(ProgressTest, SurvivesQuittingThroughTheExitEvent) {
    Player player;
    const auto first = player.play("advance 1000\n" + repeated("tap giantObject", 20) + "advance 9000\nstate\nexit\n");
    ASSERT_EQ(first.status, 0);
    const nlohmann::json played = first.states().at(0);
    EXPECT_EQ(player.savedNumber("SELECT fingerClick FROM statisticTable"), 20);
    // Saved on the 5-second rhythm; at 10 s the save comes just before that second's step.
    EXPECT_EQ(player.savedSettings()["countdownValue"], 291);

    // The same player, so this run loads the save: its countdown is the stored 291, nine steps
    // below 300.
    const auto again = player.play("state\n").states().at(0);
    EXPECT_EQ(again["total"], played["total"]);
    EXPECT_EQ(again["countdown"], 291);
}

TEST(ProgressTest, TheTargetBarResumesFromTheTapsOfEarlierRuns) {
    Player player;
    ASSERT_EQ(player.play("advance 100\n" + repeated("tap giantObject", 1500) + "advance 100\nexit\n").status, 0);
    EXPECT_EQ(player.play("state\n").states().at(0)["target"], 500);
}

TEST(LifecycleTest, ASuspendReachesTheSceneOnlyWithoutAnOverlay) {
    Player player;
    player.play("advance 1000\ntap shopBtn\nadvance 500\nsuspend\nadvance 1000\nresume\nstate\nexit\n");
    EXPECT_EQ(player.savedSettings()["suspendTime"], 0);

    // The clock starts at 1700000000 again in this run, so 2 s of play give the time expected
    // below. In the run above the shop was open, which left the stored time at 0.
    player.play("advance 2000\nsuspend\nexit\n");
    EXPECT_EQ(player.savedSettings()["suspendTime"], 1700000000 + 2);
}

struct DeviceCase {
    std::string device;
};

class CursorRingSessionTest : public ::testing::TestWithParam<DeviceCase> {};

// On short screens the full ring reaches down over the feed and microblog buttons.
TEST_P(CursorRingSessionTest, TheFeedButtonTakesATapWithFortyCursorsOnTheRing) {
    Player player(GetParam().device);
    ASSERT_EQ(player.play("advance 100\n").status, 0);
    // The run before this creates the database; without it there would be no item row to update.
    player.editSave("UPDATE itemTable SET level = 40 WHERE id = 3");
    const SessionOutput out = player.play("advance 1000\nstate\ntap fbBtn\nadvance 100\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["cursors"], 37);
    EXPECT_TRUE(out.has("social login publish_stream,publish_actions")) << "the feed post asks to sign in first";
}

INSTANTIATE_TEST_SUITE_P(ShortScreens, CursorRingSessionTest,
                         ::testing::Values(DeviceCase{"iphone4"}, DeviceCase{"android-short"}), DeviceCaseName{});

} // namespace
} // namespace vorpido::testing
