/*
 * Runs the desktop house ads inside a traced runtime, where taps go through the normal touch
 * dispatch and links end in a fake system service. Banner, full-screen card and ad link draw on
 * one list of promotions set by each test. Listeners hear their phases when the main queue is
 * drained, so the tests act first, then drain, then compare. With no promotion to show, requests
 * must still be traced and answered.
 */
#include "engine/services/desktop/DesktopAds.hpp"
#include "engine/services/fake/FakeSystem.hpp"

#include "TracedRuntime.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Three entries let the banner test see the list start over on its fourth look.
const std::vector<HouseAd> promotions{
    {"Sheep Stacker", "https://apps.example/sheep", "icons/sheep.png"},
    {"Moon Miner", "https://apps.example/moon", "icons/moon.png"},
    {"Bubble Barista", "https://apps.example/cafe", "icons/cafe.png"},
};

// House ads over a traced runtime whose system service only records links.
class HouseAdsTest : public ::testing::Test {
public:
    explicit HouseAdsTest(bool houseAdsOn = true) {
        auto system = std::make_unique<fake::FakeSystem>();
        // The raw pointers are taken before ownership moves into the runtime. They stay valid
        // because moving a unique_ptr does not move the object it owns.
        links = system.get();
        Runtime& r = host.runtime;
        // Built while system still owns the fake, since the ads need a reference to it. After the
        // move below, dereferencing system would be undefined.
        auto desktopAds = std::make_unique<DesktopAds>(
            HouseAdPlace{r.mainQueue(), r.trace(), r.display(), r.platformKeys(), r.scheduler(), *system}, houseAdsOn);
        ads = desktopAds.get();
        Services services;
        services.system = std::move(system);
        services.ads = std::move(desktopAds);
        host.runtime.installServices(std::move(services));
    }

    DisplayObjectPtr named(const std::string& name) { return host.runtime.display().systemLayer().findByName(name); }
    void tap(const std::string& name) {
        const DisplayObjectPtr object = named(name);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(object) << name;
        const Bounds b = object->contentBounds();
        // The touch is sent to a position, not to the object, so whatever lies in front at that
        // point gets it. The card and dialog tests depend on this.
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended})
            host.runtime.dispatchTouch(
                TouchEvent{phase, b.centerX(), b.centerY(), b.centerX(), b.centerY(), 0, nullptr});
    }
    // The phases a listener heard, once the next frame has delivered them.
    std::vector<std::string> delivered() {
        host.runtime.mainQueue().drain();
        // Taking the phases also clears them, so each call returns only what was heard since the
        // previous one.
        return std::exchange(phases, {});
    }
    AdsService::Listener recorder() {
        return [this](const AdEvent& event) {
            phases.push_back(event.phase);
            lastData = event.data;
        };
    }

    // The runtime in here owns the objects that links and ads point to, so both pointers are good
    // only as long as host is.
    testing::TracedRuntime host;
    fake::FakeSystem* links = nullptr;
    DesktopAds* ads = nullptr;
    std::vector<std::string> phases;
    std::string lastData;
};

TEST_F(HouseAdsTest, TheBannerShowsOnePromotionAtATimeAndTurnsAtEveryRefresh) {
    ads->setHouseAds(promotions);
    ads->showBanner("admob", 0, 474, 30);
    ASSERT_TRUE(ads->banner().isShowing());
    const Bounds strip = named("ad.banner")->contentBounds();
    EXPECT_DOUBLE_EQ(strip.xMin, 0);
    // The third argument of showBanner becomes the top edge, and the strip is 320 wide and 50 high
    // from there.
    EXPECT_DOUBLE_EQ(strip.yMin, 474);
    EXPECT_DOUBLE_EQ(strip.width(), 320);
    EXPECT_DOUBLE_EQ(strip.height(), 50);

    std::vector<std::string> titles;
    for (int refresh = 0; refresh < 4; ++refresh) {
        titles.push_back(ads->banner().current().title);
        // Thirty thousand milliseconds is one refresh, as showBanner was asked for 30 seconds. The
        // title is read before the step, so the first one is seen too.
        host.runtime.advance(30'000);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Sheep Stacker", "Moon Miner", "Bubble Barista", "Sheep Stacker"}));

    tap("ad.banner");
    // Four refreshes have passed, one more than the list is long, so the banner now shows the
    // second promotion and the tap must open its link.
    EXPECT_EQ(links->calls, std::vector<std::string>{"url https://apps.example/moon opened"});
    ads->hide("admob");
    EXPECT_FALSE(ads->banner().isShowing());
    EXPECT_FALSE(named("ad.banner"));
    // Neither the refreshes nor the tap adds a line to the trace.
    EXPECT_EQ(host.takeTrace(), (std::vector<std::string>{"ad banner admob 0 474", "ad hide admob"}));
}

// One way of leaving the card, with the phase it must report and the links it must open.
struct CardEnding {
    // The fixture is passed in because these values are made before any fixture exists.
    std::function<void(HouseAdsTest&)> act;
    std::string phase;
    std::vector<std::string> linksOpened;
};

class HouseAdCardTest : public HouseAdsTest, public ::testing::WithParamInterface<CardEnding> {};

TEST_P(HouseAdCardTest, ReportsShownThenHowThePlayerLeftIt) {
    ads->setHouseAds(promotions);
    ads->showFullscreen("chartboost", recorder());
    EXPECT_TRUE(ads->card().isOpen());
    // Draining here takes shown out of the way, so the next look holds nothing but the ending.
    EXPECT_EQ(delivered(), std::vector<std::string>{"shown"});

    GetParam().act(*this);
    EXPECT_EQ(delivered(), std::vector<std::string>{GetParam().phase});
    EXPECT_FALSE(ads->card().isOpen());
    EXPECT_FALSE(named("ad.card"));
    EXPECT_EQ(links->calls, GetParam().linksOpened);
}

INSTANTIATE_TEST_SUITE_P(Endings, HouseAdCardTest,
                         ::testing::Values(CardEnding{[](HouseAdsTest& t) { t.tap("ad.close"); }, "closed", {}},
                                           CardEnding{[](HouseAdsTest& t) {
                                                          // The back key ends the card as dismissed, which a
                                                          // listener can tell apart from closed, the phase of
                                                          // the close button.
                                                          t.host.runtime.dispatchKey({"back", true, false});
                                                      },
                                                      "dismissed",
                                                      {}},
                                           CardEnding{[](HouseAdsTest& t) { t.tap("ad.install"); },
                                                      "clicked",
                                                      {"url https://apps.example/sheep opened"}}));

// A dialog shown before the card stays in front of it and is answered first.
TEST_F(HouseAdsTest, ADialogStaysInFrontOfACardOpenedAfterIt) {
    ads->setHouseAds(promotions);
    host.runtime.alerts().show("Like Us", "", {"OK"});
    ads->showFullscreen("chartboost", recorder());
    // The close button's centre is touched, but the dialog lies in front and takes the touch, so
    // the same tap works only after the dialog is answered.
    tap("ad.close");
    EXPECT_TRUE(ads->card().isOpen()) << "the dialog took the touch";
    tap("alert.button.1");
    EXPECT_FALSE(host.runtime.alerts().isShowing());
    tap("ad.close");
    EXPECT_FALSE(ads->card().isOpen());
}

TEST_F(HouseAdsTest, TheCardTakesEveryTouchAndPromotionsTakeTurns) {
    ads->setHouseAds(promotions);
    bool gameTouched = false;
    auto behind = host.runtime.display().newRect(nullptr, 160, 240, 320, 480);
    // The handler returns true and would take the touch if it got it. The rectangle covers 0 to
    // 320 by 0 to 480, so the point 160, 460 lies on it and only the card can be keeping the touch
    // away.
    behind->touchHandler = [&](TouchEvent&) { return gameTouched = true; };
    ads->showFullscreen("revmob", recorder());
    host.runtime.dispatchTouch(TouchEvent{TouchPhase::Began, 160, 460, 160, 460, 0, nullptr});
    EXPECT_FALSE(gameTouched);
    tap("ad.close");
    // Throws away the card's own phases, so that the link's answer stands alone below.
    delivered();

    ads->requestAdLink("revmob", recorder());
    EXPECT_EQ(delivered(), std::vector<std::string>{"received"});
    // Cards and links share one turn: the card used up the first promotion, so the link gets the
    // second.
    EXPECT_EQ(nlohmann::json::parse(lastData)["url"], "https://apps.example/moon") << "the card showed the first";
}

// Describes a setup without ads: either house ads are switched off although promotions exist, or
// they are on with an empty list.
struct NoAds {
    bool houseAdsOn;
    std::vector<HouseAd> ads;
};

class NoHouseAdsTest : public HouseAdsTest, public ::testing::WithParamInterface<NoAds> {
protected:
    // The switch is needed while the base fixture builds the ads, so the parameter is read here
    // and not in the test body.
    NoHouseAdsTest() : HouseAdsTest(GetParam().houseAdsOn) {}
};

TEST_P(NoHouseAdsTest, EveryNetworkAnswersThatItHasNoAd) {
    ads->setHouseAds(GetParam().ads);
    ads->init("admob", "publisher", recorder());
    // Setting up a network succeeds even without ads; only asking for one fails.
    EXPECT_EQ(delivered(), std::vector<std::string>{"init"});
    ads->showBanner("admob", 0, 474, 30);
    // showBanner is given no listener here, so the missing ad shows only in the banner's state.
    EXPECT_FALSE(ads->banner().isShowing());
    for (const char* network : {"chartboost", "revmob", "admob"}) {
        ads->showFullscreen(network, recorder());
        EXPECT_FALSE(ads->card().isOpen());
        EXPECT_EQ(delivered(), std::vector<std::string>{"failed"}) << network;
    }
    ads->requestAdLink("revmob", recorder());
    EXPECT_EQ(delivered(), std::vector<std::string>{"failed"});
    // Requests are traced in the same way whether or not there is an ad to show.
    EXPECT_EQ(host.takeTrace(),
              (std::vector<std::string>{"ad init admob", "ad banner admob 0 474", "ad fullscreen chartboost",
                                        "ad fullscreen revmob", "ad fullscreen admob", "ad link revmob"}));
}

INSTANTIATE_TEST_SUITE_P(OffOrNone, NoHouseAdsTest, ::testing::Values(NoAds{false, promotions}, NoAds{true, {}}));

} // namespace
} // namespace engine
