// Scripted sessions of the launch advertisement, the run count and the
// prompt and advertisement after a long suspend, through the built game.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vorpido::testing {
namespace {

// What came after the first `state` line: alerts by title, full-screen ads by network.
std::vector<std::string> shownAfterFirstState(const SessionOutput& out) {
    // The first line opening with a brace is taken as the printed state, and whatever was shown
    // before it, such as the launch advertisement, is left out. Alerts and advertisements share
    // one list, so their order relative to each other is checked too.
    std::vector<std::string> shown;
    bool after = false;
    for (const std::string& line : out.lines) {
        if (line.starts_with("{")) after = true;
        else if (after && line.starts_with("alert ")) shown.push_back(nlohmann::json::parse(line.substr(6))["title"]);
        else if (after && line.starts_with("ad fullscreen ")) shown.push_back(line.substr(14));
    }
    return shown;
}

// The counterpart for the time before the first state line. A script that prints no state has the
// advertisements of its whole run counted.
std::vector<std::string> launchAds(const SessionOutput& out) {
    std::vector<std::string> ads;
    for (const std::string& line : out.lines) {
        if (line.starts_with("{")) break;
        if (line.starts_with("ad fullscreen ")) ads.push_back(line.substr(14));
    }
    return ads;
}

double savedRunCount(const Player& player) { return player.savedSettings()["runCount"].get<double>(); }

// `count` is what the save holds at the end: savedCount, plus one for the start, plus one more if
// the resume counts as long.
struct ResumeCase {
    std::string name;
    int savedCount; // before the launch, whose start event raises it
    std::string afterStart;
    int count;
    std::vector<std::string> shown;
};

class ResumeSessionTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeSessionTest, OnlyALongSuspendRaisesTheCountAndShowsItsPromptAndAnAd) {
    const ResumeCase& c = GetParam();
    Player player;
    // This run is there to create the save that the next statement edits.
    ASSERT_EQ(player.play("exit\n").status, 0);
    player.editSave("UPDATE settingsTable SET settings = json_set(settings, '$.runCount', " +
                    std::to_string(c.savedCount) + ")");
    // The state line comes before the suspend, as shownAfterFirstState needs it to tell the resume
    // from the launch.
    const SessionOutput out = player.play("advance 100\nstate\n" + c.afterStart + "advance 100\nexit\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(shownAfterFirstState(out), c.shown);
    EXPECT_EQ(savedRunCount(player), c.count);
}

// The limit lies between 30 and 31 seconds. Saved 2 becomes 3 at the start and stays there after
// 30 seconds, with nothing shown. Saved 0 becomes 1, then 2 after 31 seconds. A resume with no
// suspend before it counts as a long one, taking 2 through 3 to 4. The two raised cases end on
// different counts and expect different prompts.
INSTANTIATE_TEST_SUITE_P(
    Resumes, ResumeSessionTest,
    ::testing::Values(ResumeCase{"thirtySeconds", 2, "suspend\naway 30\nresume\n", 3, {}},
                      ResumeCase{"thirtyOneSeconds", 0, "suspend\naway 31\nresume\n", 2, {"Tweet?", "chartboost"}},
                      ResumeCase{"withoutAnEarlierSuspend", 2, "resume\n", 4, {"Like Us", "chartboost"}}),
    [](const auto& info) { return info.param.name; });

// Saved 4, so 5 once started: the long resume makes it 6 and asks for ratings.
// The first prompt shows on its third occasion; this is its first.
TEST(RatingTurnSessionTest, WithACountOfFiveALongResumeAsksTheRatingPrompts) {
    Player player;
    ASSERT_EQ(player.play("exit\n").status, 0);
    player.editSave("UPDATE settingsTable SET settings = json_set(settings, '$.runCount', 4)");
    const SessionOutput out = player.play("state\nsuspend\naway 600\nresume\nexit\n");
    ASSERT_EQ(out.status, 0);
    // The advertisement alone is expected, because the rating prompt counts this occasion without
    // showing itself.
    EXPECT_EQ(shownAfterFirstState(out), std::vector<std::string>{"chartboost"});
    EXPECT_EQ(savedRunCount(player), 6);
    std::ifstream rate1(player.documents() / "rate1.dat");
    EXPECT_EQ(nlohmann::json::parse(rate1, nullptr, false)["currentCheckCount"], 1);
    // The absence of this second record shows that the turn stopped at the first prompt.
    EXPECT_FALSE(std::filesystem::exists(player.documents() / "rate2.dat"));
}

TEST(StartSessionTest, TheStartEventRaisesTheSavedCountAndShowsNoPrompt) {
    // One player serves all three runs, so the count carries over in its save and equals the
    // number of the run.
    Player player;
    for (int run = 1; run <= 3; ++run) {
        const SessionOutput out = player.play("advance 1000\nexit\n");
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(savedRunCount(player), run);
        EXPECT_EQ(launchAds(out).size(), 1u) << run;
        EXPECT_FALSE(std::any_of(out.lines.begin(), out.lines.end(), [](const std::string& line) {
            return line.starts_with("alert ");
        })) << run;
    }
}

TEST(LaunchAdSessionTest, AndroidAlwaysShowsTheFirstNetworkAndOtherDevicesDrawEither) {
    std::set<std::string> android, ios;
    // Each seed gets new players, so no save carries over. The sets drop repeats: Android must
    // yield one network across all six seeds, while the other device must yield both at least
    // once, so a shorter range of seeds could miss one.
    for (int seed = 1; seed <= 6; ++seed) {
        Player onAndroid("android-tall"), onIos("iphone5");
        for (const std::string& ad : launchAds(onAndroid.play("exit\n", seed))) android.insert(ad);
        for (const std::string& ad : launchAds(onIos.play("exit\n", seed))) ios.insert(ad);
    }
    EXPECT_EQ(android, std::set<std::string>{"chartboost"});
    EXPECT_EQ(ios, (std::set<std::string>{"chartboost", "revmob"}));
}

} // namespace
} // namespace vorpido::testing
