#include "engine/services/fake/FakeAds.hpp"
#include "game/support/Device.hpp"
#include "game/support/Logger.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/chartboostHelper.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

TEST(AdNetworksTest, StartFirstOfAllInTheirOrderWithTheIdsOfTheDevice) {
    StartedGame started;
    const auto& calls = started.test.ads->calls;
    // Stops the test here on a short list, since begin() + 3 below would run past its end.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"ad init revmob", "ad init admob", "ad init chartboost"}));
    const auto& ids = started.test.ads->appIds;
    // Compared as parsed JSON, so key order and spacing in the recorded string don't matter.
    EXPECT_EQ(nlohmann::json::parse(ids.at("revmob")),
              nlohmann::json({{"Android", "254770f58904dba41ecccc3f"}, {"iPhone OS", "c1626e53a13043b026c48bbf"}}));
    const auto chartboost = nlohmann::json::parse(ids.at("chartboost"));
    EXPECT_EQ(chartboost["appId"], "b7a767c76fb008f86bebb273") << "the iPhone's entry";
    EXPECT_EQ(chartboost["appVersion"], "1.0");
}

// One device and the admob id expected for it. The simulator flag outranks the device class: an
// iphone5 profile with it set expects the same id as the Android case.
struct PublisherCase {
    const char* name;
    const char* device;
    bool simulator;
    const char* publisherId;
};

class BannerPublisherTest : public ::testing::TestWithParam<PublisherCase> {};

TEST_P(BannerPublisherTest, IsTheEntryOfTheDeviceClass) {
    TestGameOptions options;
    options.device = GetParam().device;
    // Runs while the game is being built, after the profile is chosen by name and before the
    // runtime copies its config. GetParam() is static, so the lambda needs no capture.
    options.adjustDevice = [](engine::DeviceProfile& profile) { profile.isSimulator = GetParam().simulator; };
    StartedGame started(options);
    EXPECT_EQ(started.test.ads->appIds.at("admob"), GetParam().publisherId);
}

INSTANTIATE_TEST_SUITE_P(Devices, BannerPublisherTest,
                         ::testing::Values(PublisherCase{"iPad", "ipad", false, "12aabfe228f219e"},
                                           PublisherCase{"iPhone", "iphone4", false, "9cb0eb53f16947c"},
                                           PublisherCase{"Android", "android-short", false, "cf25ec84d8dbc74"},
                                           PublisherCase{"Simulator", "iphone5", true, "cf25ec84d8dbc74"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A canvas in content units, the screen in pixels and the top left corner expected for a banner.
struct PlacementCase {
    const char* name;
    double canvasWidth, canvasHeight;
    int pixelWidth, pixelHeight;
    const char* provider;
    const char* position;
    engine::Point at;
};

class BannerPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BannerPlacementTest, SitsOnTheEdgeOfTheVisibleScreen) {
    const PlacementCase& c = GetParam();
    const engine::DisplayGeometry geometry{c.canvasWidth, c.canvasHeight, c.pixelWidth, c.pixelHeight};
    const engine::Point at = AdHelper::bannerPlacement(c.provider, c.position, geometry);
    EXPECT_DOUBLE_EQ(at.x, c.at.x);
    EXPECT_DOUBLE_EQ(at.y, c.at.y);
}

// Worked example: 640 pixels over 320 units is a scale of 2, so 1136 pixels show 568 units. A
// canvas 480 high leaves 88 over, 44 at each end. The top is then -44, and the bottom is 480 + 44
// - 50 = 474 for an admob banner 50 high. Another provider counts as height 0 and lands at 524,
// and an unknown position gives 0, 0. In landscape the spare 44 lies at the sides, yet it is still
// what moves the banner up.
INSTANTIATE_TEST_SUITE_P(
    Positions, BannerPlacementTest,
    ::testing::Values(PlacementCase{"BottomOfATallerScreen", 320, 480, 640, 1136, "admob", "bottomCenter", {0, 474}},
                      PlacementCase{"TopOfATallerScreen", 320, 480, 640, 1136, "admob", "topCenter", {0, -44}},
                      PlacementCase{"BottomWithoutGap", 320, 568, 640, 1136, "admob", "bottomCenter", {0, 518}},
                      PlacementCase{"OtherProviderHasNoHeight", 320, 480, 640, 1136, "other", "bottomCenter", {0, 524}},
                      PlacementCase{"UnknownPosition", 320, 480, 640, 1136, "admob", "middle", {0, 0}},
                      PlacementCase{"LandscapeUsesTheSideGap", 480, 320, 1136, 640, "admob", "topCenter", {0, -44}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardBannerTest, TheGameSceneShowsItAtTheBottomRefreshingEveryThirtySeconds) {
    TestGameOptions options;
    // A canvas shorter than the default device's screen, so the expected y is 474 as in the first
    // placement case, not 518.
    options.contentHeight = 480;
    StartedGame started(options);
    const auto& calls = started.test.ads->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ad banner admob 0 474"), calls.end());
    EXPECT_EQ(started.test.ads->bannerRefreshSeconds, 30);
    const AdHelper& ads = started.game().adHelper();
    EXPECT_TRUE(ads.isShowingStandardBanner());
    EXPECT_EQ(ads.standardBannerProvider(), "admob");
    EXPECT_EQ(ads.standardBannerOrientation(), "bottomCenter");
}

TEST(StandardBannerTest, AnotherProviderIsRecordedAndShowsNothingAndHidingHidesTheAd) {
    StartedGame started;
    auto& fakeAds = *started.test.ads;
    // Drops the calls made during the start, so the checks below see only what this test causes.
    fakeAds.calls.clear();
    AdHelper& ads = started.game().adHelper();
    ads.showStandardBanner("inmobi", "topCenter");
    EXPECT_TRUE(ads.isShowingStandardBanner());
    EXPECT_EQ(ads.standardBannerProvider(), "inmobi");
    EXPECT_TRUE(fakeAds.calls.empty());
    ads.hideStandardBanner();
    EXPECT_FALSE(ads.isShowingStandardBanner());
    // The hide call names admob although inmobi was the provider recorded last.
    EXPECT_EQ(fakeAds.calls, std::vector<std::string>{"ad hide admob"});
}

} // namespace
} // namespace vorpido::testing
