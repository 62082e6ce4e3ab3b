/*
 * Checks the side panel, the shop button and what the scene stores when the application is
 * suspended and resumed. A suspend saves the calendar time and adds the current stretch of use to
 * the time played; a resume begins a new stretch. While the shop overlay is shown these rules are
 * off and the premium odds are raised, until the overlay has gone.
 */
#include "StartedGame.hpp"
#include "game/app/helpers/premiumHelper.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using engine::SystemEventType;

TEST(MorePanelTest, TheButtonTogglesAndTheBackgroundCloses) {
    StartedGame started;
    GameView& view = started.view();
    started.tap(*view.gameNetworkBtn());
    EXPECT_TRUE(view.isShowingMorePanel());
    started.advance(300);

    started.tapAt({300, 300}); // the game screen, slid aside
    EXPECT_FALSE(view.isShowingMorePanel());
    started.advance(300);

    // The background touch must have reset the button's toggle state as well, or this tap would be
    // spent on closing a panel already closed.
    started.tap(*view.gameNetworkBtn());
    EXPECT_TRUE(view.isShowingMorePanel()) << "one tap opens it again";
    started.advance(300);
    started.tap(*view.gameNetworkBtn());
    EXPECT_FALSE(view.isShowingMorePanel());
}

// A background touch may only close: if it toggled, this one would open the panel.
TEST(MorePanelTest, ABackgroundTouchWithThePanelClosedChangesNothing) {
    StartedGame started;
    started.tapAt({160, 150});
    EXPECT_FALSE(started.view().isShowingMorePanel());
}

TEST(ShopButtonTest, OpensTheShopOverlay) {
    StartedGame started;
    started.tap(*started.view().shopBtn());
    const engine::Scene* overlay = started.test.runtime().scenes().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->name(), "shop");
}

// The scene's suspend rules, seen through what they leave behind.
struct Suspended {
    double suspendTime;
    double timePlayed;
};

// `seconds` is added to the time already run, and timePlayed is the running sum over all
// stretches, not the length of the last one.
Suspended suspendAfter(StartedGame& started, double seconds) {
    started.advance(seconds * 1000);
    started.test.dispatch(SystemEventType::ApplicationSuspend);
    Game& game = started.game();
    return {game.settingsModel().getSuspendTime(), game.statisticModel().getNumber("objectAddic")};
}

TEST(SceneLifecycleTest, ASuspendStoresTheTimeAndEndsTheStretchOfUse) {
    StartedGame started;
    const int64_t launch = started.test.runtime().scheduler().calendarSeconds();
    const Suspended suspended = suspendAfter(started, 100);
    EXPECT_EQ(suspended.suspendTime, launch + 100);
    EXPECT_EQ(suspended.timePlayed, 100);
}

TEST(SceneLifecycleTest, AResumeStartsANewStretchOfUse) {
    StartedGame started;
    suspendAfter(started, 10);
    started.test.runtime().scheduler().moveCalendar(500); // away, not playing
    started.test.dispatch(SystemEventType::ApplicationResume);
    const Suspended again = suspendAfter(started, 20);
    // The 500 seconds away belong to neither stretch; without a restart at the resume they would
    // be added to the 30.
    EXPECT_EQ(again.timePlayed, 10 + 20);
}

TEST(SceneLifecycleTest, TheRulesAreOffWhileTheShopIsShown) {
    StartedGame started;
    started.tap(*started.view().shopBtn());
    started.advance(300);
    const Suspended inShop = suspendAfter(started, 50);
    EXPECT_EQ(inShop.suspendTime, 0);
    EXPECT_EQ(inShop.timePlayed, 0);
    EXPECT_EQ(started.game().premiumHelper().premiumOdd(), 3);

    // The resume comes while the shop is still shown, so it is ignored. After hideOverlay it would
    // start a new stretch and lose the 50 seconds spent in the shop.
    started.test.dispatch(SystemEventType::ApplicationResume);
    started.test.runtime().scenes().hideOverlay();
    started.advance(300);
    EXPECT_EQ(started.game().premiumHelper().premiumOdd(), 1);
    const Suspended afterShop = suspendAfter(started, 10);
    EXPECT_GT(afterShop.suspendTime, 0) << "on again once the shop has gone";
    // The stretch runs from the launch: 0.3 + 50 + 0.3 + 10 = 60.6 seconds, stored as 60 whole
    // seconds.
    EXPECT_EQ(afterShop.timePlayed, 60) << "the suspend in the shop ended no stretch of use";
}

} // namespace
} // namespace vorpido::testing
