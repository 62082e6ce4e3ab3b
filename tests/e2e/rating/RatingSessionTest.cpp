// Scripted sessions of the built game that ask for the rating prompts through
// the script-only `rating` command, as the resume rule will: the second prompt
// first, then the first, on each occasion.
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/rating/RatingWorld.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vorpido::testing {
namespace {

// Plays the game several times on one player's documents and checks which prompts appear and what
// rate1.dat and rate2.dat hold afterwards. An occasion only counts until the third, which raises
// an alert, and a script answers it with the number of a button, counted from 1. Counts live in
// the files, so they carry over from one play call to the next, and each run's expectations depend
// on the runs before it.
const std::string kOccasion = "rating askToRate2\nrating askToRate\n";

std::string occasions(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += kOccasion;
    return script;
}

// No value means the file does not exist. A malformed file gives a discarded JSON value instead of
// an exception, so the comparison fails and the test goes on.
std::optional<nlohmann::json> stateFile(const Player& player, const std::string& name) {
    std::ifstream in(player.documents() / name);
    if (!in) return std::nullopt;
    return nlohmann::json::parse(in, nullptr, false);
}

// The `alert {json}` lines of a run.
std::vector<nlohmann::json> alerts(const SessionOutput& out) {
    std::vector<nlohmann::json> shown;
    for (const auto& line : out.lines)
        if (line.starts_with("alert ")) shown.push_back(nlohmann::json::parse(line.substr(6)));
    return shown;
}

TEST(RatingSessionTest, TheFirstPromptShowsOnEveryThirdOccasionUntilDeclinedThenTheSecondTakesOver) {
    Player player;
    SessionOutput out = player.play(occasions(2) + "state\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["alert"], nullptr);
    EXPECT_EQ(stateFile(player, "rate1.dat"), ratingState(false, true, 2));
    // The second prompt keeps no file while the first is still counting.
    EXPECT_EQ(stateFile(player, "rate2.dat"), std::nullopt);

    // The count survives the restart: the third occasion is in the next run.
    out = player.play(kOccasion + "state\nalert 2\n" + occasions(3) + "alert 3\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["alert"], "Rate Vorpido!");
    // The first alert is the third occasion overall and is answered with button 2, "Remind me
    // later". Three more occasions bring the second alert, and button 3, "No, thanks", retires the
    // first prompt.
    ASSERT_EQ(alerts(out).size(), 2u) << "remind me later: back three occasions later";
    EXPECT_EQ(alerts(out)[0]["buttons"], (nlohmann::json{"YES! I will rate it!", "Remind me later", "No, thanks"}));
    EXPECT_EQ(stateFile(player, "rate1.dat"), ratingState(false, false, 0));

    // Three occasions raise the second prompt, and button 3 is now "Done". Six more would be
    // enough for two further alerts, so a single alert shows that both prompts have ended.
    out = player.play(occasions(3) + "alert 3\n" + occasions(6));
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(alerts(out).size(), 1u);
    EXPECT_EQ(alerts(out)[0]["buttons"], (nlohmann::json{"Sure, I would love to", "Sorry, busy now", "Done"}));
    EXPECT_EQ(stateFile(player, "rate2.dat"), ratingState(false, false, 0));
    EXPECT_EQ(stateFile(player, "rate1.dat"), ratingState(false, false, 0));
}

struct StoreCase {
    std::string name;
    std::string device;
    std::string urlLine; // headless sessions open web pages but have no store app
};

class RatingStoreSessionTest : public ::testing::TestWithParam<StoreCase> {};

// The device chooses the platform and with it the store address. Button 1 is the yes of the first
// prompt.
TEST_P(RatingStoreSessionTest, YesOpensTheStorePageAndSilencesBothPrompts) {
    Player player(GetParam().device);
    SessionOutput out = player.play(occasions(3) + "alert 1\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(out.has(GetParam().urlLine));
    EXPECT_EQ(stateFile(player, "rate1.dat"), ratingState(true, true, 0));

    // Nine occasions are three full rounds of three, and still neither prompt appears.
    out = player.play(occasions(9));
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(alerts(out).empty());
    EXPECT_EQ(stateFile(player, "rate2.dat"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, RatingStoreSessionTest,
    ::testing::Values(StoreCase{"ios", "iphone5", "url itms-apps://itunes.apple.com/app/id130824628 failed"},
                      StoreCase{"android", "android-tall",
                                "url https://play.google.com/store/apps/details?id=com.tapfeast.vorp.food opened"}),
    [](const auto& info) { return info.param.name; });

// Had the count of 2 survived, the next occasion would have been the third and shown an alert.
// After the removal two occasions only bring it back to 2.
TEST(RatingSessionTest, RemovingRate1BeforeAStartMakesTheFirstPromptCountFromZero) {
    Player player;
    ASSERT_EQ(player.play(occasions(2)).status, 0);
    std::filesystem::remove(player.documents() / "rate1.dat");
    const SessionOutput out = player.play(occasions(2));
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(alerts(out).empty());
    EXPECT_EQ(stateFile(player, "rate1.dat"), ratingState(false, true, 2));
}

TEST(RatingSessionTest, ARatingCommandWithoutARequestStopsTheRun) {
    Player player;
    // A missing request and an unknown one both end the run with status 2.
    EXPECT_EQ(player.play("rating\n").status, 2);
    EXPECT_EQ(player.play("rating askToRate3\n").status, 2);
}

} // namespace
} // namespace vorpido::testing
