// The application-lifecycle rules of the start-up: the launch advertisement,
// the run count, and the prompt and advertisement after a long suspend.
#include "LaunchedGame.hpp"
#include "game/app/models/settingsModel.hpp"
#include "tests/game/rating/RatingWorld.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vorpido::testing {
namespace {

// A seed whose first draw from 1 to 100 is `draw`.
uint64_t seedDrawing(int draw) {
    // Each seed gets a generator of its own, so only a first draw is compared. `draw` must lie
    // from 1 to 100; with 0 or 101 the loop would never return.
    for (uint64_t seed = 1;; ++seed)
        if (engine::Random(seed).range(1, 100) == draw) return seed;
}

// One launch: the device, the first draw the seed is picked for, and the network expected to show.
// On Android rows `draw` is what the generator would give if it were asked.
struct LaunchAdCase {
    std::string name;
    std::string device;
    int draw;
    std::string network;
};

class LaunchAdTest : public ::testing::TestWithParam<LaunchAdCase> {};

TEST_P(LaunchAdTest, ThePlatformOrTheDrawChoosesTheNetwork) {
    const LaunchAdCase& c = GetParam();
    LaunchedGame launched({.device = c.device});
    const uint64_t seed = seedDrawing(c.draw);
    // Seeding comes after the start-up and before the start event, so anything drawn during the
    // start-up cannot shift the draw under test.
    launched.test.runtime().random().seed(seed);
    launched.start();
    EXPECT_EQ(launched.entries("ad fullscreen"), std::vector<std::string>{"ad fullscreen " + c.network});
    EXPECT_EQ(launched.game().settingsModel().getRunCount(), 1);
    // Both generators have the same seed. If the launch had used up a number, the game's next one
    // would come from a later place in the sequence and almost surely differ.
    if (c.device.starts_with("android")) {
        engine::Random untouched(seed);
        EXPECT_EQ(launched.test.runtime().random().range(1, 1000), untouched.range(1, 1000)) << "nothing drawn";
    }
}

// The rows sit on the border: 49 still gives chartboost, 50 already revmob. The Android rows use
// 50 and 100, which mean revmob on iOS, to show that the draw does not decide there.
INSTANTIATE_TEST_SUITE_P(Launches, LaunchAdTest,
                         ::testing::Values(LaunchAdCase{"iosDrawsOne", "iphone5", 1, "chartboost"},
                                           LaunchAdCase{"iosDraws49", "iphone5", 49, "chartboost"},
                                           LaunchAdCase{"iosDraws50", "iphone5", 50, "revmob"},
                                           LaunchAdCase{"iosDraws100", "ipad", 100, "revmob"},
                                           LaunchAdCase{"androidWouldDraw50", "android-tall", 50, "chartboost"},
                                           LaunchAdCase{"androidWouldDraw100", "android-short", 100, "chartboost"}),
                         [](const auto& info) { return info.param.name; });

// Plays "suspend", "resume" and "awayN" (N seconds pass) after the start event.
void play(LaunchedGame& launched, const std::string& script) {
    // "away31" becomes 31 seconds through substr(4). An unknown word ends only this function,
    // because FAIL() returns from it, and the calling test goes on to its own checks.
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        if (word == "suspend") launched.suspend();
        else if (word == "resume") launched.resume();
        else if (word.starts_with("away")) launched.away(std::stoll(word.substr(4)));
        else FAIL() << "unknown step " << word;
    }
}

// Alerts by title and full-screen ads by network, in the order they came.
std::vector<std::string> promptsAndAds(const LaunchedGame& launched, std::size_t from) {
    // One pass over both kinds keeps the order between alerts and advertisements, which two calls
    // of entries() would lose. "ad fullscreen chartboost" is cut after 14 characters and gives
    // "chartboost".
    std::vector<std::string> shown;
    for (std::size_t i = from; i < launched.timeline.size(); ++i) {
        const std::string& entry = launched.timeline[i];
        if (entry.starts_with("alert ")) shown.push_back(nlohmann::json::parse(entry.substr(6))["title"]);
        if (entry.starts_with("ad fullscreen ")) shown.push_back(entry.substr(14));
    }
    return shown;
}

struct ResumeCase {
    std::string name;
    int countAfterStart; // raised further by the test before the script
    std::string script;
    int count;
    std::vector<std::string> shown;
};

class LongSuspendTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(LongSuspendTest, OnlyAResumeAfterMoreThanThirtySecondsCountsAndPrompts) {
    const ResumeCase& c = GetParam();
    LaunchedGame launched;
    launched.start();
    // The start event has already made the count 1, so a row asking for 1 skips the loop.
    while (launched.game().settingsModel().getRunCount() < c.countAfterStart)
        launched.game().settingsModel().increaseRunCount();
    const std::size_t from = launched.timeline.size();
    play(launched, c.script);
    EXPECT_EQ(launched.game().settingsModel().getRunCount(), c.count);
    EXPECT_EQ(promptsAndAds(launched, from), c.shown);
}

// The limit lies between 30 and 31 seconds, and two absences of 20 are not added up. A resume with
// no suspend before it counts as a long one. In thePromptsTakeTurns the count goes 1, 2, 3, 4: the
// first resume asks to tweet, the second shows only the advertisement, and the third asks for a
// like before its advertisement.
INSTANTIATE_TEST_SUITE_P(
    Resumes, LongSuspendTest,
    ::testing::Values(ResumeCase{"thirtySeconds", 3, "suspend away30 resume", 3, {}},
                      ResumeCase{"thirtyOneSeconds", 3, "suspend away31 resume", 4, {"Like Us", "chartboost"}},
                      ResumeCase{"noSuspendBefore", 3, "resume", 4, {"Like Us", "chartboost"}},
                      ResumeCase{"theLastSuspendCounts", 3, "suspend away20 resume suspend away20 resume", 3, {}},
                      ResumeCase{"countOfTwoAsksToTweet", 1, "suspend away31 resume", 2, {"Tweet?", "chartboost"}},
                      // Count 3 asks for ratings, which first show at their third occasion.
                      ResumeCase{"thePromptsTakeTurns",
                                 1,
                                 "resume suspend away40 resume suspend away31 resume",
                                 4,
                                 {"Tweet?", "chartboost", "chartboost", "Like Us", "chartboost"}}),
    [](const auto& info) { return info.param.name; });

// A missing file gives nullopt, which tells a prompt without a stored state from one that has had
// its turn. Unparsable text gives a discarded value, not an exception.
std::optional<nlohmann::json> stateFile(const LaunchedGame& launched, const std::string& name) {
    std::ifstream in(launched.test.dataDir() / name);
    if (!in) return std::nullopt;
    return nlohmann::json::parse(in, nullptr, false);
}

// A fresh first prompt takes the turn; the second is asked only once the
// first was declined. Neither shows before its third occasion.
TEST(RatingTurnTest, ALongResumeAtACountOfSixAsksTheRatingPrompts) {
    for (const bool firstDeclined : {false, true}) {
        LaunchedGame launched({}, [&](const std::filesystem::path& documents) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the game starts up and looks for the file.
            if (firstDeclined) std::ofstream(documents / "rate1.dat") << ratingState(false, false, 0).dump();
        });
        launched.start();
        while (launched.game().settingsModel().getRunCount() < 5) launched.game().settingsModel().increaseRunCount();
        const std::size_t from = launched.timeline.size();
        launched.suspend();
        launched.away(3600);
        launched.resume();
        EXPECT_EQ(launched.game().settingsModel().getRunCount(), 6);
        EXPECT_EQ(promptsAndAds(launched, from), std::vector<std::string>{"chartboost"}) << "no other prompt";
        // With the first prompt fresh, rate1.dat ends with an occasion count of 1 and rate2.dat
        // does not exist. With it declined, rate1.dat keeps its 0 and rate2.dat gets the 1.
        EXPECT_EQ(stateFile(launched, "rate1.dat"), ratingState(false, !firstDeclined, firstDeclined ? 0 : 1));
        EXPECT_EQ(stateFile(launched, "rate2.dat"),
                  firstDeclined ? std::optional(ratingState(false, true, 1)) : std::nullopt);
    }
}

TEST(StartEventTest, RaisesTheCountButShowsNoPrompt) {
    // The start event lifts these counts to 3, 4 and 5. A long resume reaching 3 would take the
    // rating turn and one reaching 4 would show "Like Us", so the silence here comes from the
    // event, not from the count.
    for (int countBefore : {2, 3, 4}) {
        LaunchedGame launched;
        while (launched.game().settingsModel().getRunCount() < countBefore)
            launched.game().settingsModel().increaseRunCount();
        const std::size_t from = launched.timeline.size();
        launched.start();
        EXPECT_EQ(launched.game().settingsModel().getRunCount(), countBefore + 1);
        EXPECT_EQ(launched.entries("ad fullscreen", from).size(), 1u) << countBefore;
        EXPECT_TRUE(launched.entries("alert ", from).empty()) << countBefore;
        // A first rating occasion shows no alert but does write this file, so only its absence
        // proves that the turn was not taken.
        EXPECT_EQ(stateFile(launched, "rate1.dat"), std::nullopt) << countBefore;
    }
}

} // namespace
} // namespace vorpido::testing
