#include "game/support/chartboostHelper.hpp"
#include "engine/services/fake/FakeAds.hpp"
#include "game/support/Device.hpp"
#include "game/support/Logger.hpp"
#include "game/support/adHelper.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Serves both as the input sent to delegate() and as the expected record, so its order matters to
// the comparison.
const std::vector<std::string> listenedEvents{
    "shouldRequestInterstitial", "shouldDisplayInterstitial", "didCacheInterstitial", "didFailToLoadInterstitial",
    "didDismissInterstitial",    "didCloseInterstitial",      "didClickInterstitial", "didShowInterstitial",
    "shouldRequestMoreApps",     "shouldDisplayMoreApps",     "didCacheMoreApps",     "didFailToLoadMoreApps",
    "didDismissMoreApps",        "didCloseMoreApps",          "didClickMoreApps",     "didShowMoreApps"};

class ChartboostHelperTest : public ::testing::Test {
protected:
    ChartboostHelperTest() { chartboost.init("app-id", "app-signature"); }
    // The listener keeps a reference to the vector, which must outlive any event still to be
    // delivered.
    ChartboostHelper::Listener recorder(std::vector<std::string>& into) {
        return [&into](const AdStatus& status) { into.push_back(status.status); };
    }

    TestGame test;
    // Declared after test because it is built from test's ads and logger; it is also destroyed
    // before them.
    ChartboostHelper chartboost{*test.ads, test.game().logger(), "2.3"};
};

TEST_F(ChartboostHelperTest, StartsTheNetworkWithItsIdsAndTheAppVersion) {
    EXPECT_EQ(nlohmann::json::parse(test.ads->appIds.at("chartboost")),
              nlohmann::json(
                  {{"appId", "app-id"}, {"appSignature", "app-signature"}, {"appVersion", "2.3"}, {"appBundle", ""}}));
}

TEST_F(ChartboostHelperTest, TheListenerHearsEverySixteenEventsAndEveryQuestionIsAnsweredYes) {
    std::vector<std::string> heard;
    chartboost.showAd(recorder(heard));
    // The fake answers a show at once, so the listener has already heard something by now.
    heard.clear(); // what the fake answered to the show
    for (const std::string& event : listenedEvents) EXPECT_TRUE(chartboost.delegate(event)) << event;
    EXPECT_EQ(heard, listenedEvents);
    heard.clear();
    EXPECT_TRUE(chartboost.delegate("shouldDisplayLoadingViewForMoreApps"));
    EXPECT_TRUE(chartboost.delegate("shouldRequestInterstitialsInFirstSession"));
    EXPECT_TRUE(heard.empty()) << "quiet questions";
}

// With answers held, both shows are pending when the second listener replaces the first.
// Delivering them gives the second listener two closes, and the later click makes three. The early
// cached event appears in neither list, so it isn't kept for a later listener.
TEST_F(ChartboostHelperTest, NetworkEventsBeforeTheFirstShowGoToNobodyAndALaterShowTakesOver) {
    test.ads->emit("chartboost", "cached"); // before any showAd
    std::vector<std::string> first, second;
    test.ads->replies.holdAnswers = true;
    chartboost.showAd(recorder(first));
    chartboost.showAd(recorder(second));
    test.ads->replies.deliverPending();
    test.ads->emit("chartboost", "clicked");
    EXPECT_TRUE(first.empty()) << "the earlier outcome goes to the later listener";
    EXPECT_EQ(second,
              (std::vector<std::string>{"didCloseInterstitial", "didCloseInterstitial", "didClickInterstitial"}));
}

} // namespace
} // namespace vorpido::testing
