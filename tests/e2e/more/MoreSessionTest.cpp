// Scripted sessions of the built game with the More panel open: the
// statistics list, the volume switch across restarts, the lists' buttons and
// the leaderboards button on each platform.
#include "engine/PngSize.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Opens the More panel by script and checks state snapshots for what is on screen, trace lines for
// calls to the platform, and the save for what lasts. The scripts are joined from short constants,
// and several of these toggle something, so their order matters. aroundFirstState cuts a trace at
// its first snapshot, which lets the volume and leaderboard tests tell what happened at the start
// from what a tap caused. Parameterized cases vary the control used or the device.
const std::string kOpenPanel = "advance 500\ntap gameNetworkBtn\nadvance 300\n";
// The button toggles the list: playing this a second time hides what the first time showed.
const std::string kStatistics = "tap more.statistics\nadvance 300\n";
// Thirty quick taps earn exactly 50 food: ten at 1, then twenty at 2.
const std::string kEarn50 = repeated("tap giantObject\nadvance 50", 30);
// Drags the list up, resting before the finger lifts, so it does not fling.
const std::string kScrollDown =
    repeated("touch began 120 500\nadvance 20\ntouch moved 120 350\nadvance 20\ntouch moved 120 200\n"
             "advance 200\ntouch ended 120 200",
             3);

// The test below compares the number of entries as well as the names, so a statistic added to the
// game has to be added here too.
const std::vector<std::string> kStatisticNames{"Your Food",      "Food Produced",  "Base Food/s",
                                               "Highest Food/s", "Finger Click",   "Finger Production",
                                               "Power Food",     "Food Addiction", "Your Power Up"};

TEST(MoreSessionTest, AFreshRecordShowsNineZerosAndTheEmptyRowAndPurchasesShowAtTheNextOpening) {
    Player player;
    // The first half reads the untouched record and scrolls to the last row. The second closes the
    // panel, earns 50 food, spends it in the shop and opens the panel again, because the new
    // figures are expected at the next opening.
    const SessionOutput out =
        player.play(kOpenPanel + kStatistics + "state\n" + kScrollDown + "tap statistic.row.11\n" +
                    "tap gameNetworkBtn\nadvance 300\n" + kEarn50 + "tap shopBtn\nadvance 300\ntap shop.row.3\n" +
                    "tap shop.close\nadvance 300\ntap gameNetworkBtn\nadvance 300\nstate\n");
    ASSERT_EQ(out.status, 0) << "row 11, the empty one, is drawn once the list has scrolled";
    const auto states = out.states();
    ASSERT_EQ(states.size(), 2u);
    const auto& fresh = states[0]["statistics"];
    ASSERT_EQ(fresh.size(), kStatisticNames.size());
    for (const auto& name : kStatisticNames) {
        EXPECT_EQ(fresh[name], name == "Food Addiction" ? "0 days 0:0:0" : "0") << name;
    }
    EXPECT_EQ(states[0]["statisticList"], true);

    const auto& later = states[1]["statistics"];
    EXPECT_EQ(later["Your Power Up"], "1");
    EXPECT_EQ(later["Finger Click"], "30");
    EXPECT_EQ(later["Base Food/s"], "0.1");
    EXPECT_EQ(later["Finger Production"], "50");
    // The 50 food earned and the 50 spent cancel out in this sum, while Finger Production above
    // still reads 50 because spending does not touch it.
    EXPECT_EQ(later["Food Produced"], "0") << "the record sums every change of the total, spending too";
    EXPECT_EQ(later["Your Food"], "0");
    EXPECT_EQ(states[1]["statisticList"], true) << "the list stays in front across closing and opening";
}

TEST(MoreSessionTest, TimePlayedReadsDaysHoursMinutesAndSeconds) {
    Player player;
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 1:2:5 without leading zeros. The advances
    // come to 800 ms, too little to add a whole second.
    const SessionOutput out =
        player.play("advance 500\naway 3725\nsuspend\nresume\ntap gameNetworkBtn\nadvance 300\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["statistics"]["Food Addiction"], "0 days 1:2:5");
}

// The trace lines of a run up to its first state line, and after it.
std::pair<std::vector<std::string>, std::vector<std::string>> aroundFirstState(const SessionOutput& out) {
    // Snapshots are JSON objects, so a line that begins with a brace marks one. An empty line does
    // no harm here, since index 0 of an empty std::string reads as a null character.
    const auto state = std::find_if(out.lines.begin(), out.lines.end(), [](const auto& l) { return l[0] == '{'; });
    // The snapshot line itself goes into neither half. Without one, the first half holds the whole
    // trace and the second is empty; the condition keeps the iterator from stepping past the end.
    return {{out.lines.begin(), state}, {state == out.lines.end() ? state : state + 1, out.lines.end()}};
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The name becomes part of the test's name, so gtest needs it to be unique and free of spaces and
// punctuation.
struct RestartCase {
    const char* name;
    std::string turnOff, turnOn; // script lines
};

class VolumeRestartTest : public ::testing::TestWithParam<RestartCase> {};

// Sound off is saved, applied at the next start and shown on the switch; one
// press brings it back, and that too survives a restart.
TEST_P(VolumeRestartTest, TheSavedVolumeIsTheSoundAtTheNextStart) {
    const RestartCase& c = GetParam();
    Player player;
    const SessionOutput off = player.play(kOpenPanel + c.turnOff + "state\n");
    ASSERT_EQ(off.status, 0);
    EXPECT_TRUE(off.has("volume 0"));
    EXPECT_EQ(off.states().at(0)["volumeSwitch"], false);
    EXPECT_EQ(player.savedSettings()["isVolumeOn"], false);

    // The snapshot before the press is what separates the two phases: a volume line ahead of it
    // comes from the saved setting being applied, one after it from the control.
    const SessionOutput muted = player.play(kOpenPanel + "state\n" + c.turnOn + "state\n");
    ASSERT_EQ(muted.status, 0);
    const auto [atStart, afterwards] = aroundFirstState(muted);
    EXPECT_TRUE(has(atStart, "volume 0")) << "starts muted";
    EXPECT_TRUE(has(afterwards, "volume 1"));
    // One press must not fall back to silence, as it would if it were handled twice.
    EXPECT_FALSE(has(afterwards, "volume 0"));
    EXPECT_EQ(muted.states().at(0)["volumeSwitch"], false);
    EXPECT_EQ(muted.states().at(1)["volumeSwitch"], true);
    EXPECT_EQ(player.savedSettings()["isVolumeOn"], true);

    const SessionOutput loud = player.play(kOpenPanel + "state\n");
    ASSERT_EQ(loud.status, 0);
    EXPECT_FALSE(loud.has("volume 0"));
    EXPECT_EQ(loud.states().at(0)["volumeSwitch"], true);
}

// The third case mutes with the key and restores the sound with the switch, so it passes only if
// both controls work on the same setting.
INSTANTIATE_TEST_SUITE_P(Controls, VolumeRestartTest,
                         ::testing::Values(RestartCase{"switch", "tap more.volume\n", "tap more.volume\n"},
                                           RestartCase{"mKey", "key m\n", "key m\n"},
                                           RestartCase{"keyThenSwitch", "key m\n", "tap more.volume\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoreSessionTest, TheListButtonsTheCloseButtonAndTheGameScreen) {
    Player player;
    // Each kStatistics flips the list, so the sequence is shown, hidden, shown, sent away by the
    // invitations, shown again, closed. Adding or removing one of them turns the later
    // expectations around.
    const SessionOutput out = player.play(
        kOpenPanel + kStatistics + "state\n" + kStatistics + "state\n" + kStatistics +
        "tap more.invitations\nadvance 300\nstate\n" + kStatistics + "screenshot " + player.file("shown.png").string() +
        "\n" + "tap statistic.close\nadvance 300\nstate\n" + "tap 300 300\nadvance 300\nstate\n");
    ASSERT_EQ(out.status, 0);
    const auto states = out.states();
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0]["statisticList"], true);
    EXPECT_EQ(states[1]["statisticList"], false) << "a second tap hides it";
    EXPECT_EQ(states[2]["statisticList"], false) << "invitations send it away";
    EXPECT_EQ(states[3]["statisticList"], false) << "its close button";
    EXPECT_EQ(states[3]["morePanel"], true);
    EXPECT_EQ(states[4]["morePanel"], false) << "a tap on the game screen closes the panel";
}

struct LeaderboardCase {
    const char* device;
    std::vector<std::string> calls;
};

class LeaderboardSessionTest : public ::testing::TestWithParam<LeaderboardCase> {};

TEST_P(LeaderboardSessionTest, EachTapOpensTheBoardsSigningInFirstOnAndroid) {
    const LeaderboardCase& c = GetParam();
    Player player(c.device);
    // One opening and closing. It is played twice to show whether signing in happens again on the
    // second tap.
    const std::string tap = "tap more.leaderboards\nadvance 100\ntap leaderboards.close\nadvance 100\n";
    const SessionOutput out = player.play(kOpenPanel + "state\n" + tap + tap);
    ASSERT_EQ(out.status, 0);
    std::vector<std::string> calls;
    // Only calls after the first snapshot are looked at, so a sign-in during the start would not
    // be counted as the button's.
    for (const auto& line : aroundFirstState(out).second)
        if (line == "gamenetwork login" || line.starts_with("gamenetwork show")) calls.push_back(line);
    EXPECT_EQ(calls, c.calls);
}

const std::vector<std::string> kShow{"gamenetwork show leaderboards"};
const std::vector<std::string> kLoginThenShow{"gamenetwork login", "gamenetwork show leaderboards"};

// Android signs in again before the second opening, which makes four calls; the iPhone case makes
// two and no sign-in from the button.
INSTANTIATE_TEST_SUITE_P(Platforms, LeaderboardSessionTest,
                         ::testing::Values(LeaderboardCase{"android-tall",
                                                           {kLoginThenShow[0], kLoginThenShow[1], kLoginThenShow[0],
                                                            kLoginThenShow[1]}},
                                           LeaderboardCase{"iphone5", {kShow[0], kShow[0]}}),
                         DeviceCaseName{});

struct ScreenCase {
    const char* device;
    uint32_t width, height;
};

class PanelScreenshotTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PanelScreenshotTest, TheOpenPanelWithItsStatisticsFillsTheScreen) {
    const ScreenCase& c = GetParam();
    Player player(c.device);
    const auto top = player.file("top.png"), bottom = player.file("bottom.png");
    const SessionOutput out = player.play(kOpenPanel + kStatistics + "screenshot " + top.string() + "\n" + kScrollDown +
                                          "screenshot " + bottom.string() + "\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["statisticList"], true);
    // Only the pixel size is compared, for the list at its top and after scrolling; what the
    // pictures show is not checked.
    for (const auto& shot : {top, bottom}) EXPECT_EQ(engine::testing::pngSize(shot), std::make_pair(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(Devices, PanelScreenshotTest,
                         ::testing::Values(ScreenCase{"ipad", 768, 1024}, ScreenCase{"iphone4", 640, 960},
                                           ScreenCase{"iphone5", 640, 1136}, ScreenCase{"android-tall", 1080, 1920},
                                           ScreenCase{"android-short", 480, 800}),
                         DeviceCaseName{});

} // namespace
} // namespace vorpido::testing
