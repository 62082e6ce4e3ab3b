// Scripted sessions of the built game that buy in the shop, refuse what
// cannot be paid, scroll the list with touches and reopen it.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

const std::string kBuySound = "sound app/assets/vorp/audios/buy.mp3";
const std::string kOpen = "tap shopBtn\nadvance 300\n";
const std::string kClose = "tap shop.close\nadvance 300\n";
// Thirty quick taps earn exactly 50 food: ten at 1, then twenty at 2.
const std::string kEarn50 = "advance 500\n" + repeated("tap giantObject\nadvance 50", 30);
// Drags from low on the list to high, resting before the finger lifts.
std::string dragsUp(int count) {
    return repeated("touch began 160 440\nadvance 20\ntouch moved 160 300\nadvance 20\ntouch moved 160 200\n"
                    "advance 200\ntouch ended 160 200",
                    count);
}
std::string dragsDown(int count) {
    return repeated("touch began 160 200\nadvance 20\ntouch moved 160 340\nadvance 20\ntouch moved 160 440\n"
                    "advance 200\ntouch ended 160 440",
                    count);
}

std::size_t indexOf(const SessionOutput& out, const std::string& line) {
    return static_cast<std::size_t>(std::find(out.lines.begin(), out.lines.end(), line) - out.lines.begin());
}

TEST(ShopSessionTest, BuyingAutoFeederPlaysTheSoundReportsItSavesItAndShowsACursor) {
    Player player;
    const SessionOutput out = player.play(kEarn50 + "state\n" + kOpen + "tap shop.row.3\nstate\n" + kClose +
                                          repeated("tap giantObject\nadvance 50", 40) + "state\n" + kOpen +
                                          "tap shop.row.3\nstate\nadvance 6000\n");
    ASSERT_EQ(out.status, 0);
    const auto states = out.states();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["total"], 50);
    EXPECT_EQ(states[1]["total"], 0);
    EXPECT_EQ(states[1]["levels"]["3"], 1);
    EXPECT_EQ(states[1]["cursors"], 1);
    EXPECT_EQ(states[1]["overlay"], "shop");
    const std::size_t sound = indexOf(out, kBuySound);
    const std::size_t event = indexOf(out, "analytics design buy:AutoFeeder 1 shop");
    ASSERT_LT(event, out.lines.size());
    EXPECT_LT(sound, event) << "the sound plays first";

    const double before = states[2]["total"].get<double>();
    ASSERT_GE(before, 65);
    EXPECT_EQ(states[2]["overlay"], nullptr);
    EXPECT_EQ(states[3]["levels"]["3"], 2);
    EXPECT_EQ(states[3]["cursors"], 2);
    EXPECT_NEAR(states[3]["total"].get<double>(), before - 65, 1e-9);
    EXPECT_TRUE(out.has("analytics design buy:AutoFeeder 2 shop"));
    EXPECT_EQ(player.savedNumber("SELECT level FROM itemTable WHERE id = 3"), 2);
    EXPECT_EQ(player.savedNumber("SELECT powerUp FROM statisticTable"), 2);
}

TEST(ShopSessionTest, OneFoodShortATapChangesNothingAndPlaysNothing) {
    Player player;
    // 29 quick taps make 48; once the combo has fallen back, one more makes 49.
    const SessionOutput out =
        player.play("advance 500\n" + repeated("tap giantObject\nadvance 50", 29) +
                    "advance 10000\ntap giantObject\nstate\n" + kOpen + "tap shop.row.3\nstate\nadvance 6000\n");
    ASSERT_EQ(out.status, 0);
    const auto states = out.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["total"], 49);
    EXPECT_EQ(states[1]["total"], 49);
    EXPECT_EQ(states[1]["levels"]["3"], 0);
    EXPECT_EQ(states[1]["cursors"], 0);
    EXPECT_FALSE(out.has(kBuySound));
    EXPECT_EQ(player.savedNumber("SELECT level FROM itemTable WHERE id = 3"), 0);
}

TEST(ShopSessionTest, TouchesScrollToThePlaceholderAndBackWithoutBuying) {
    Player player;
    // Row 35 is out of view until the list has scrolled: naming it fails the run.
    EXPECT_EQ(player.play(kOpen + "tap shop.row.35\n").status, 2);

    // The first drag begins on Auto Feeder, which 50 food pays for, and ends
    // with the row still under the finger.
    const std::string dragOnRow3 =
        "touch began 160 340\nadvance 20\ntouch moved 160 280\nadvance 200\ntouch ended 160 280\n";
    const SessionOutput out = player.play(kEarn50 + kOpen + dragOnRow3 + dragsUp(9) +
                                          "state\ntap shop.row.35\nstate\n" + dragsDown(9) + "tap shop.row.1\nstate\n");
    ASSERT_EQ(out.status, 0) << "the last row and then the first were in view";
    const auto states = out.states();
    ASSERT_EQ(states.size(), 3u);
    for (const auto& state : states) {
        EXPECT_EQ(state["total"], 50) << "neither the drags nor the placeholder bought anything";
        EXPECT_EQ(state["levels"]["3"], 0);
    }
    EXPECT_FALSE(out.has(kBuySound));
}

TEST(ShopSessionTest, AReopenedShopStillShowsWhatWasBought) {
    Player player;
    const SessionOutput bought = player.play(kEarn50 + kOpen + "tap shop.row.3\n" + kClose + kOpen + "state\n");
    ASSERT_EQ(bought.status, 0);
    EXPECT_EQ(bought.states().at(0)["overlay"], "shop");
    EXPECT_EQ(bought.states().at(0)["levels"]["3"], 1);
}

// A point on the frame's left side that lies over the More button beneath.
struct FrameEdgeCase {
    std::string device;
    int x, y;
};

class ShopFrameSessionTest : public ::testing::TestWithParam<FrameEdgeCase> {};

TEST_P(ShopFrameSessionTest, ATapOnTheFramesEdgeStaysInTheShopAndReachesTheMoreButtonOnceItIsClosed) {
    Player player(GetParam().device);
    const std::string tapEdge = "tap " + std::to_string(GetParam().x) + " " + std::to_string(GetParam().y) + "\n";
    const SessionOutput out =
        player.play(kOpen + tapEdge + "advance 300\nstate\n" + kClose + tapEdge + "advance 300\nstate\n");
    ASSERT_EQ(out.status, 0);
    const auto states = out.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["overlay"], "shop");
    EXPECT_EQ(states[0]["morePanel"], false) << "the frame keeps the tap";
    EXPECT_EQ(states[1]["morePanel"], true) << "the point lies on the More button";
}

// x: 148 left of the canvas centre, on the frame's side; y: the More button's centre.
INSTANTIATE_TEST_SUITE_P(Devices, ShopFrameSessionTest,
                         ::testing::Values(FrameEdgeCase{"iphone4", 12, 363}, FrameEdgeCase{"iphone5", 12, 451},
                                           FrameEdgeCase{"ipad", 44, 395}, FrameEdgeCase{"android-tall", 12, 453},
                                           FrameEdgeCase{"android-short", 12, 405}),
                         DeviceCaseName{});

} // namespace
} // namespace vorpido::testing
