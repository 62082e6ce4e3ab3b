// The back key never ends the game: wherever the player is, the session goes
// on after it. A dialog or one of the platform's own screens closes with it,
// as on a phone; the game's own screens stay as they are.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

const std::string kLaunched = "advance 100\n";
const std::string kMorePanel = "tap gameNetworkBtn\nadvance 500\n";

struct PlaceCase {
    std::string name;
    std::string reach;
    nlohmann::json overlay; // after the back key
    bool morePanel;
    bool launchAdOpen = false; // the back key finds the launch advertisement still up
};

class BackKeySessionTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BackKeySessionTest, TheGameGoesOn) {
    const PlaceCase& c = GetParam();
    Player player;
    player.closesLaunchAd = !c.launchAdOpen;
    const SessionOutput out =
        player.play(kLaunched + c.reach + "key back\nadvance 500\nstate\nkey back\nkey back\nadvance 500\nstate\n");
    ASSERT_EQ(out.status, 0);
    const auto states = out.states();
    ASSERT_EQ(states.size(), 2u) << "the back key ended the session";
    EXPECT_EQ(states[0]["alert"], nullptr);
    EXPECT_EQ(states[0]["overlay"], c.overlay);
    EXPECT_EQ(states[0]["morePanel"], c.morePanel);
    EXPECT_EQ(states[1]["overlay"], c.overlay);
    EXPECT_FALSE(std::any_of(out.errors.begin(), out.errors.end(), [](const std::string& line) {
        return line == "DB CLOSED";
    })) << "the game never saw an exit event";
}

INSTANTIATE_TEST_SUITE_P(
    Places, BackKeySessionTest,
    ::testing::Values(PlaceCase{"gameScreen", "", nullptr, false},
                      PlaceCase{"launchAdvertisement", "", nullptr, false, true},
                      PlaceCase{"resumeAdvertisement", "suspend\naway 40\nresume\nadvance 100\n", nullptr, false},
                      PlaceCase{"shop", "tap shopBtn\nadvance 500\n", "shop", false},
                      PlaceCase{"morePanel", kMorePanel, nullptr, true},
                      PlaceCase{"statistics", kMorePanel + "tap more.statistics\nadvance 500\n", nullptr, true},
                      PlaceCase{"leaderboards", kMorePanel + "tap more.leaderboards\nadvance 100\n", nullptr, true},
                      PlaceCase{"alert", "social askForLike\n", nullptr, false},
                      PlaceCase{"keysCard", "key f1\n", nullptr, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vorpido::testing
