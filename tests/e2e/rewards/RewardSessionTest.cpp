// Offline claims, the call-back notification and the install offer, played
// through the built game on saved games set up between runs.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Prepares saved games by playing once and then editing the item levels in the database, and plays
// them again to see what time away brings. Time passes in two ways: `away` between suspend and
// resume within one run, or a later --clock for the next run. Either way a suspend has to come
// first, since the claim is reckoned from the time it saves. Results are read from the printed
// states, the output lines and the saved settings.
constexpr int64_t kClock = 1'700'000'000; // the sessions' launch clock

// A saved game with the given item levels: a first run creates it.
void savedGameWithLevels(Player& player, const std::string& levels) {
    // The run has to end before the database is edited. Items not named in levels drop to 0, and
    // levels needs at least one WHEN, or the SQL does not parse. A failed assertion leaves only
    // this helper, not the calling test.
    ASSERT_EQ(player.play("exit\n").status, 0);
    player.editSave("UPDATE itemTable SET level = CASE id " + levels + " ELSE 0 END");
}

std::string clockAt(int64_t seconds) { return "--clock " + std::to_string(seconds); }

int count(const SessionOutput& out, const std::string& line) {
    return static_cast<int>(std::count(out.lines.begin(), out.lines.end(), line));
}

struct ClaimCase {
    const char* name;
    const char* levels; // "WHEN id THEN level ..." of the saved game
    int awaySeconds;
    double claimed;
};

class OfflineClaimSessionTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(OfflineClaimSessionTest, AResumeClaimsWhatTheNightFeederMadeMeanwhile) {
    Player player;
    savedGameWithLevels(player, GetParam().levels);
    // Nothing advances the game between the two states, so their difference is the claim alone.
    const auto states =
        player.play("state\nsuspend\naway " + std::to_string(GetParam().awaySeconds) + "\nresume\nstate\n").states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_DOUBLE_EQ(states[1]["total"].get<double>() - states[0]["total"].get<double>(), GetParam().claimed);
}

// Level 1 claims 5% of production and level 2 claims 10%. Five minutes at 100 a second give 300 x
// 100 x 5% = 1500. At level 2 an hour counts for no more than 720 seconds: 720 x 10 x 10% = 720.
// If either the level or the production is zero, the claim is zero.
INSTANTIATE_TEST_SUITE_P(
    Figures, OfflineClaimSessionTest,
    ::testing::Values(ClaimCase{"AnHourWithOpsTenAndLevelTwo", "WHEN 5 THEN 10 WHEN 1 THEN 2", 3600, 720},
                      ClaimCase{"FiveMinutesWithOpsHundredAndLevelOne", "WHEN 8 THEN 5 WHEN 1 THEN 1", 300, 1500},
                      ClaimCase{"LevelZero", "WHEN 5 THEN 10", 3600, 0},
                      ClaimCase{"OpsZero", "WHEN 1 THEN 2", 3600, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfflineClaimSessionTest, AFirstStartClaimsNothingAndAStartAfterARestartClaims) {
    Player player;
    savedGameWithLevels(player, "WHEN 5 THEN 10 WHEN 1 THEN 2");
    const auto first = player.play("state\nsuspend\nexit\n").states();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["total"], 0) << "never suspended before";
    // The script never advances, so the suspend falls on the launch clock itself.
    EXPECT_EQ(player.savedSettings()["suspendTime"], kClock);

    const auto later = player.play("state\n", 7, clockAt(kClock + 600)).states();
    ASSERT_EQ(later.size(), 1u);
    // Ten minutes stay below the 720 seconds that count at level 2, so all 600 are paid, at 10 a
    // second and 10%.
    EXPECT_EQ(later[0]["total"], 600 * 10 * 10 / 100) << "claimed on the start event";
}

// Old notifications have to be cancelled directly before the new one is scheduled, 39600 seconds
// or eleven hours ahead. Without production there is no notify line at all, not even the
// cancelling one.
TEST(OfflineNotificationSessionTest, ASuspendWithProductionSchedulesTheCallBackAndWithoutItNothing) {
    Player producing;
    savedGameWithLevels(producing, "WHEN 5 THEN 1");
    const SessionOutput withOps = producing.play("suspend\n");
    const auto cancel = std::find(withOps.lines.begin(), withOps.lines.end(), "notify cancelAll");
    ASSERT_NE(cancel, withOps.lines.end());
    ASSERT_NE(cancel + 1, withOps.lines.end());
    EXPECT_EQ(*(cancel + 1), "notify schedule 39600 You Night Feeder is getting full, come and claim it!");

    Player idle;
    const SessionOutput withoutOps = idle.play("suspend\n");
    EXPECT_TRUE(std::none_of(withoutOps.lines.begin(), withoutOps.lines.end(),
                             [](const std::string& line) { return line.starts_with("notify"); }));
}

// A saved game suspended at kClock with 1.5 per second, played again 1000
// seconds later: the offer comes 200 seconds into the run.
class InstallOfferSessionTest : public ::testing::Test {
protected:
    // Runs anew for each test, so each has its own save with its suspend time already stored.
    InstallOfferSessionTest() {
        savedGameWithLevels(player, "WHEN 5 THEN 1 WHEN 3 THEN 5");
        player.play("suspend\nexit\n");
    }
    SessionOutput play(const std::string& script, const std::string& options = {}) {
        return player.play(script, 7, clockAt(kClock + 1000) + " " + options);
    }
    Player player;
};

TEST_F(InstallOfferSessionTest, TheOfferComesAtTheComputedSecondAndPaysTwoSecondsAfterYes) {
    const SessionOutput out =
        play("advance 199999\nstate\nadvance 100\nstate\nalert 2\nadvance 1999\nstate\nadvance 1\nstate\n");
    const auto states = out.states();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["alert"], nullptr);
    EXPECT_EQ(states[1]["alert"], "Want more food?");
    EXPECT_TRUE(out.has(
        R"(alert {"title":"Want more food?","message":"Install a FREE app and get 2,700 extra Food!","buttons":["No, thanks","Give me Food!"]})"))
        << "the offer names 1.5 times 1800";
    // House ads take turns; the launch advertisement showed the first.
    EXPECT_TRUE(out.has("url https://apps.example/moon opened"));
    EXPECT_DOUBLE_EQ(states[3]["total"].get<double>() - states[2]["total"].get<double>(), 2700);
    EXPECT_EQ(player.savedSettings()["lastPopAd"], kClock + 1000 + 200);
}

TEST_F(InstallOfferSessionTest, NoThanksWaitsAnotherTwentyMinutes) {
    // The answer comes at 200.1 seconds. The next state, at 1400.0, is just short of twenty
    // minutes later and shows nothing; the one at 1400.2 is just past it and shows the offer
    // again.
    const auto states = play("advance 200100\nalert 1\nadvance 1199900\nstate\nadvance 200\nstate\n").states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["alert"], nullptr);
    EXPECT_EQ(states[1]["alert"], "Want more food?");
}

TEST_F(InstallOfferSessionTest, ADismissedOfferEndsTheCycleForTheRun) {
    // 1300 seconds exceed the twenty minutes after which a "No, thanks" brings the offer back, so
    // the single link request shows that dismissing is not treated like that answer.
    const SessionOutput out = play("advance 200100\nalert dismiss\nadvance 1300000\nstate\n");
    EXPECT_EQ(count(out, "ad link revmob"), 1);
    ASSERT_EQ(out.states().size(), 1u);
    EXPECT_EQ(out.states()[0]["alert"], nullptr);
}

TEST_F(InstallOfferSessionTest, WithoutHouseAdsNoOfferEverShows) {
    // 1500 seconds reach past both the first offer at 200 and a repeat at 1400.
    const SessionOutput out = play("advance 1500000\nstate\n", "--no-ads");
    EXPECT_EQ(count(out, "ad link revmob"), 1) << "asked once, answered with no ad";
    EXPECT_FALSE(std::any_of(out.lines.begin(), out.lines.end(),
                             [](const std::string& line) { return line.starts_with("alert "); }));
    ASSERT_EQ(out.states().size(), 1u);
    EXPECT_EQ(out.states()[0]["alert"], nullptr);
}

} // namespace
} // namespace vorpido::testing
