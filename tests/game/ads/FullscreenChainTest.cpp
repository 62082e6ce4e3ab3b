#include "engine/services/AdsService.hpp"
#include "engine/services/fake/FakeAds.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/config/keys.hpp"
#include "game/support/Device.hpp"
#include "game/support/Logger.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/chartboostHelper.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// An ad helper of its own over the game's fake networks, started with the
// shipped keys, changed as a case needs.
class HelperWorld {
public:
    explicit HelperWorld(const std::function<void(Keys&)>& changeKeys = {}) : keys_(test.game().keys()) {
        if (changeKeys) changeKeys(keys_);
        helper_.init();
        ads().calls.clear();
    }
    engine::fake::FakeAds& ads() { return *test.ads; }
    AdHelper& helper() { return helper_; }
    ChartboostHelper& chartboost() { return chartboost_; }

    // Stays the first member: keys_ copies the game's keys, and the two helpers take its services,
    // device and logger. Destruction in reverse order lets the helpers go before the game they
    // use.
    TestGame test;

private:
    Keys keys_;
    ChartboostHelper chartboost_{*test.ads, test.game().logger(), "1.0"};
    AdHelper helper_{test.runtime(), keys_, test.game().device(), chartboost_, test.game().logger(), "vorp"};
};

// One request with the scripted phase of each network, the calls expected in order and how often
// the completion callback runs. An empty phase marks a network that the case doesn't expect to be
// asked.
struct ChainCase {
    const char* name;
    const char* provider;
    const char* interstitial; // what the interstitial network reports
    const char* secondNetwork;
    const char* fullPage; // nullptr: no third network
    std::vector<std::string> shown;
    int completions;
};

class FullscreenChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FullscreenChainTest, FallsBackAlongTheChainAndCompletesAsItsStepsSay) {
    const ChainCase& c = GetParam();
    HelperWorld world([&c](Keys& keys) {
        // The third network joins the chain only when it has an id for the device's system. A null
        // fullPage leaves the shipped keys alone, and with those the chain ends after the second
        // network.
        if (c.fullPage) keys.AD.TAPSMART["iPhone OS"] = "full-page-id";
    });
    // Picks the phase from the recorded call text, so one function scripts all the networks
    // whatever order they are asked in. The admob call falls through to "shown".
    world.ads().replies.answerWith = [&c](const std::string& call) {
        const char* phase = call == "ad fullscreen chartboost" ? c.interstitial
                            : call == "ad fullscreen revmob"   ? c.secondNetwork
                            : call == "ad fullscreen tapsmart" ? c.fullPage
                                                               : "shown";
        return engine::AdEvent{{}, phase, false, {}};
    };
    // Counted rather than flagged, so a callback that runs twice would fail the case.
    int completions = 0;
    world.helper().showFullscreenAd(c.provider, [&completions] { ++completions; });
    EXPECT_EQ(world.ads().calls, c.shown);
    EXPECT_EQ(completions, c.completions);
}

const std::string interstitial = "ad fullscreen chartboost", second = "ad fullscreen revmob",
                  fullPage = "ad fullscreen tapsmart", banner = "ad fullscreen admob";

// A provider asked alone completes on closed or clicked, and the interstitial also on dismissed;
// merely being shown completes nothing. In a pair joined by "#", a first or second network that
// succeeds ends the chain with 0 completions. Only the full page ad at the end completes it. For
// example, "chartboost#revmob" with failed, failed, closed makes three calls and one completion,
// while failed, clicked makes two calls and none.
INSTANTIATE_TEST_SUITE_P(
    Chains, FullscreenChainTest,
    ::testing::Values(
        ChainCase{"InterstitialClosed", "chartboost", "closed", "", nullptr, {interstitial}, 1},
        ChainCase{"InterstitialDismissed", "chartboost", "dismissed", "", nullptr, {interstitial}, 1},
        ChainCase{"InterstitialClicked", "chartboost", "clicked", "", nullptr, {interstitial}, 1},
        ChainCase{"InterstitialOnlyShown", "chartboost", "shown", "", nullptr, {interstitial}, 0},
        ChainCase{"InterstitialFailedWithoutFullPage", "chartboost", "failed", "", nullptr, {interstitial}, 0},
        ChainCase{"InterstitialFailedThenFullPage", "chartboost", "failed", "", "closed", {interstitial, fullPage}, 1},
        ChainCase{"SecondClosed", "revmob", "", "closed", nullptr, {second}, 1},
        ChainCase{"SecondClicked", "revmob", "", "clicked", nullptr, {second}, 1},
        ChainCase{"SecondFailedWithoutFullPage", "revmob", "", "failed", nullptr, {second}, 0},
        ChainCase{"SecondFailedThenFullPage", "revmob", "", "failed", "closed", {second, fullPage}, 1},
        ChainCase{"InterstitialFirstDone", "chartboost#revmob", "closed", "closed", nullptr, {interstitial}, 0},
        ChainCase{"InterstitialFirstFailedSecondDone",
                  "chartboost#revmob",
                  "failed",
                  "clicked",
                  nullptr,
                  {interstitial, second},
                  0},
        ChainCase{
            "InterstitialFirstBothFailed", "chartboost#revmob", "failed", "failed", nullptr, {interstitial, second}, 0},
        ChainCase{"InterstitialFirstBothFailedThenFullPage",
                  "chartboost#revmob",
                  "failed",
                  "failed",
                  "closed",
                  {interstitial, second, fullPage},
                  1},
        ChainCase{"SecondFirstDone", "revmob#chartboost", "closed", "closed", nullptr, {second}, 0},
        ChainCase{"SecondFirstFailedInterstitialDone",
                  "revmob#chartboost",
                  "dismissed",
                  "failed",
                  nullptr,
                  {second, interstitial},
                  0},
        ChainCase{"SecondFirstBothFailedThenFullPage",
                  "revmob#chartboost",
                  "failed",
                  "failed",
                  "closed",
                  {second, interstitial, fullPage},
                  1},
        ChainCase{"Banner network", "admob", "", "", nullptr, {banner}, 0},
        ChainCase{"UnknownProvider", "inmobi", "", "", nullptr, {}, 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names can't contain spaces, so "Banner network" becomes "Bannernetwork".
        std::erase(name, ' ');
        return name;
    });

// The first network fails and passes the turn on, but without revmob keys the second step makes no
// call. The one recorded call shows that the chain stops there quietly.
TEST(FullscreenChainTest, WithoutTheSecondNetworkItsStepShowsNothing) {
    HelperWorld world([](Keys& keys) { keys.AD.REVMOB.clear(); });
    world.ads().replies.answerWith = [](const std::string&) { return engine::AdEvent{{}, "failed", true, {}}; };
    world.helper().showFullscreenAd("chartboost#revmob");
    EXPECT_EQ(world.ads().calls, std::vector<std::string>{interstitial});
}

// Only the phase "received" carries a link; a failed or merely shown ad leaves the callback
// uncalled. The link's address comes from the JSON in the answer's last field, and opening it goes
// through the system service.
TEST(AdLinkTest, ArrivesOnlyWhenTheSecondNetworkReceivedOne) {
    const std::vector<std::pair<engine::AdEvent, bool>> answers{
        {{{}, "received", false, R"({"url":"https://apps.example/cafe"})"}, true},
        {{{}, "failed", true, {}}, false},
        {{{}, "shown", false, {}}, false},
    };
    for (const auto& [answer, arrives] : answers) {
        SCOPED_TRACE(answer.phase);
        HelperWorld world;
        // Queued before the request, because the answer is expected to have arrived when getAdLink
        // returns.
        world.ads().replies.queue(answer);
        std::optional<AdLinkRecord> got;
        world.helper().getAdLink("revmob", [&got](const AdLinkRecord& record) { got = record; });
        // A mismatch ends the test here, so got is not dereferenced below while empty.
        ASSERT_EQ(got.has_value(), arrives);
        if (!arrives) continue;
        got->adLink.open();
        EXPECT_EQ(world.test.system->calls.back(), "url https://apps.example/cafe opened");
    }
}

// Covers two ways to end without a call: revmob asked for without its keys, and a provider that
// has no links here although its keys are present.
TEST(AdLinkTest, OtherProvidersAndAMissingSecondNetworkAskNobody) {
    HelperWorld withoutSecond([](Keys& keys) { keys.AD.REVMOB.clear(); });
    bool called = false;
    withoutSecond.helper().getAdLink("revmob", [&called](const AdLinkRecord&) { called = true; });
    HelperWorld other;
    other.helper().getAdLink("chartboost", [&called](const AdLinkRecord&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(withoutSecond.ads().calls.empty());
    EXPECT_TRUE(other.ads().calls.empty());
}

TEST(AdNetworksTest, ANetworkWithoutKeysIsNeverStarted) {
    TestGame test;
    Keys keys = test.game().keys();
    keys.AD = {};
    ChartboostHelper chartboost(*test.ads, test.game().logger(), "1.0");
    AdHelper helper(test.runtime(), keys, test.game().device(), chartboost, test.game().logger(), "vorp");
    helper.init();
    EXPECT_TRUE(test.ads->calls.empty());
    EXPECT_EQ(test.ads->houseAds.size(), 4u) << "the promotions are handed over all the same";
    EXPECT_EQ(test.ads->houseAds[0].iconPath, "app/assets/vorp/images/ownAd/sheep_stacker.png");
}

} // namespace
} // namespace vorpido::testing
