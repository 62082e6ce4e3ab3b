#include "game/support/gnHelper.hpp"
#include "engine/services/fake/FakeGameNetwork.hpp"
#include "game/config/keys.hpp"
#include "game/support/Device.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

// Returns a copy of the record, so call it again after each step to see newer calls.
std::vector<std::string> networkCalls(testing::TestGame& test) { return test.gameNetwork->calls; }

TEST(GnHelper, AndroidSignsInQuietlyAtStart) {
    testing::TestGame test({.device = "android-tall"});
    test.game().gnHelper().init();
    EXPECT_TRUE(networkCalls(test).empty()) << "nothing before the start event";
    test.dispatch(engine::SystemEventType::ApplicationStart);
    EXPECT_TRUE(test.game().gnHelper().isLoggedIn());
    ASSERT_EQ(networkCalls(test).size(), 3u);
    EXPECT_EQ(networkCalls(test)[0], "gamenetwork init google");
    EXPECT_EQ(networkCalls(test)[1], "gamenetwork login");
}

TEST(GnHelper, AFailedAndroidStartShowsTheNetworksMessage) {
    testing::TestGame test({.device = "android-tall"});
    engine::GameNetworkAnswer failure;
    failure.isError = true;
    failure.errorMessage = "Sign-in unavailable";
    // Queued before the start event, so that it answers the first request, the network's init.
    test.gameNetwork->replies.queue(failure);
    test.game().gnHelper().init();
    test.dispatch(engine::SystemEventType::ApplicationStart);
    EXPECT_FALSE(test.game().gnHelper().isLoggedIn());
    EXPECT_EQ(test.runtime().alerts().frontTitle(), "Failed!");
    EXPECT_EQ(networkCalls(test).size(), 1u) << "no sign-in after a failed start";
}

TEST(GnHelper, IosStartsGameCenterOnly) {
    testing::TestGame test({.device = "iphone5"});
    test.game().gnHelper().init();
    test.dispatch(engine::SystemEventType::ApplicationStart);
    EXPECT_EQ(networkCalls(test), std::vector<std::string>{"gamenetwork init gamecenter"});
    EXPECT_FALSE(test.runtime().alerts().isShowing());
}

TEST(GnHelper, TheSimulatorStartsByItsOwnPlatformButSubmitsNoScore) {
    // The simulator flag is set on top of an iPhone profile, so the platform choice stays that of
    // iOS.
    testing::TestGame test({.device = "iphone5", .adjustDevice = [](auto& device) { device.isSimulator = true; }});
    test.game().gnHelper().init();
    test.dispatch(engine::SystemEventType::ApplicationStart);
    EXPECT_EQ(networkCalls(test), std::vector<std::string>{"gamenetwork init gamecenter"});
    bool answered = false;
    test.game().gnHelper().setHighScore("board", 10, [&](const auto&) { answered = true; });
    // The one call is still the init from the start event; the score added none, and its callback
    // is not run either.
    EXPECT_EQ(networkCalls(test).size(), 1u);
    EXPECT_FALSE(answered);
}

TEST(GnHelper, ScoresGoToTheNamedBoard) {
    testing::TestGame test;
    const auto& board = test.game().keys().GAMENETWORK.at(test.game().device().platformName).LEADERBOARD.MOSTCOIN;
    test.game().gnHelper().setHighScore(board, 1200);
    EXPECT_EQ(networkCalls(test), std::vector<std::string>{"score " + board + " 1200"});
}

} // namespace
} // namespace vorpido
