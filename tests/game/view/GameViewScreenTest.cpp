// The screen as built: cursors, the More panel slide, the test button and
// the per-frame turning of the ring and the light ray.
#include "GameScreenWorld.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vorpido::testing {
namespace {

// Each TEST_F gets a fixture of its own, so cursors released, time advanced or handlers set in one
// test don't carry over into the next.
class GameViewScreenTest : public ::testing::Test {
protected:
    GameView& view() { return screen.view(); }
    // Cursors are counted from 1 here while children are counted from 0: cursor(1) is child 0 and
    // cursor(37) is child 36. An i of 0 would wrap to a huge index.
    engine::DisplayObject& cursor(int i) { return *view().cursorGroup()->child(static_cast<std::size_t>(i - 1)); }

    GameScreenWorld screen;
};

struct ReleaseCase {
    std::vector<int> calls;
    int visible;
};

TEST_F(GameViewScreenTest, ReleaseCursorShowsTheFirstCountAndNeverHides) {
    // Counts outside 0 to 37 are clamped: 50 shows 37 and -1 shows none. A smaller count after a
    // larger one changes nothing, so {5, 2} stays at 5.
    const ReleaseCase cases[] = {
        {{0}, 0}, {{3}, 3}, {{37}, 37}, {{50}, 37}, {{50, 3}, 37}, {{5, 2}, 5}, {{-1}, 0},
    };
    for (const auto& c : cases) {
        // Releases add up within one view, so each case needs a new world; in a shared one the 37
        // of an earlier case would hide a wrong result in a later one.
        GameScreenWorld fresh;
        for (int count : c.calls) fresh.view().releaseCursor(count);
        EXPECT_EQ(fresh.view().visibleCursorCount(), c.visible) << "last call " << c.calls.back();
    }
}

TEST_F(GameViewScreenTest, ReleasedCursorsAreTheFirstOfTheRing) {
    view().releaseCursor(2);
    EXPECT_TRUE(cursor(1).isVisible);
    EXPECT_TRUE(cursor(2).isVisible);
    EXPECT_FALSE(cursor(3).isVisible);
}

TEST_F(GameViewScreenTest, CursorsSitOnTheRingPointingAtTheGiantObject) {
    EXPECT_EQ(view().cursorGroup()->numChildren(), 37u);
    EXPECT_EQ(view().cursorGroup()->x, view().giantObject()->x);
    EXPECT_EQ(view().cursorGroup()->y, view().giantObject()->y);
    // First, inner and last cursor. Number 37 sits at 360 degrees, so x is 110 and y is about 0;
    // rounding in the sine is why these checks allow 1e-9.
    for (int i : {1, 10, 37}) {
        const double degrees = i * 360.0 / 37, radians = degrees * std::numbers::pi / 180;
        EXPECT_NEAR(cursor(i).x, 110 * std::cos(radians), 1e-9) << i;
        EXPECT_NEAR(cursor(i).y, 110 * std::sin(radians), 1e-9) << i;
        // The rotation is compared unwrapped: cursor 37 must read 630, not 270.
        EXPECT_NEAR(cursor(i).rotation, degrees + 270, 1e-9) << i;
    }
}

// A tap pulls a cursor from radius 110 in to 100 and lets it out again, 200 ms each way. For
// cursor 1 that is 10300 to 10500 ms in and back by 10700; after a 10000 ms wait the next tap is
// fully in at 20900 ms, the sum of the four advances.
TEST_F(GameViewScreenTest, CursorsTapInTurnAndAgainEveryTenSeconds) {
    engine::DisplayObject& first = cursor(1);
    const double restX = first.x;
    const double tapX = 100 * std::cos(360.0 / 37 * std::numbers::pi / 180);
    screen.advance(10300);
    EXPECT_NEAR(first.x, restX, 1e-6) << "the first tap starts after 10300 ms";
    screen.advance(200);
    EXPECT_NEAR(first.x, tapX, 1e-6);
    // Still at its rest radius at 10500 ms, because its own first tap starts at 10600.
    EXPECT_NEAR(cursor(2).x, 110 * std::cos(2 * 360.0 / 37 * std::numbers::pi / 180), 1e-6)
        << "the second cursor waits 300 ms longer";
    screen.advance(200);
    EXPECT_NEAR(first.x, restX, 1e-6);
    screen.advance(10000 + 200);
    EXPECT_NEAR(first.x, tapX, 1e-6) << "later waits are 10000 ms";
}

TEST(GameViewUndrawn, CursorsRestWhereNothingIsDrawnAndTheRingStillTurns) {
    GameScreenWorld undrawn({.drawn = false});
    const engine::DisplayObject& first = *undrawn.view().cursorGroup()->child(0);
    const double restX = first.x;
    undrawn.advance(10500);
    EXPECT_EQ(first.x, restX) << "the first tap would have been under way";
    EXPECT_NEAR(undrawn.view().cursorGroup()->rotation, 63, 1e-6);
}

TEST_F(GameViewScreenTest, RingAndLightRayTurnEveryFrame) {
    // Sixty frames make the steps readable: 6 degrees is 0.1 a frame for the ring, 30 degrees is
    // 0.5 a frame for the ray.
    screen.frames(60);
    EXPECT_NEAR(view().cursorGroup()->rotation, 6, 1e-9);
    EXPECT_NEAR(view().gameView()->lightRay->rotation, 30, 1e-6);
}

TEST_F(GameViewScreenTest, ShowMoreSlidesTheScreenAsideAndHideMoreBringsItBack) {
    const double moreWidth = screen.game().settings().ui.moreWidth;
    view().showMore();
    EXPECT_TRUE(view().isShowingMorePanel());
    EXPECT_EQ(view().moreView()->x, -100);
    screen.advance(250);
    EXPECT_EQ(view().gameView()->x, moreWidth);
    EXPECT_EQ(view().moreView()->x, 0);

    view().hideMore();
    EXPECT_FALSE(view().isShowingMorePanel());
    screen.advance(250);
    EXPECT_EQ(view().gameView()->x, 0);
    EXPECT_EQ(view().moreView()->x, -100);
}

TEST_F(GameViewScreenTest, HideMoreRightAfterShowMoreEndsClosed) {
    view().showMore();
    // hideMore comes while the opening slide is still under way. The long wait afterwards gives a
    // leftover opening move the time to show itself by pushing the screen aside again.
    screen.frames(3);
    view().hideMore();
    screen.advance(1000);
    EXPECT_EQ(view().gameView()->x, 0);
    EXPECT_FALSE(view().isShowingMorePanel());
}

TEST_F(GameViewScreenTest, MorePanelLiesBehindTheGameScreen) {
    auto& root = *view().moreView()->parent();
    EXPECT_LT(root.indexOf(view().moreView().get()), root.indexOf(view().gameView().get()));
}

TEST_F(GameViewScreenTest, TheButtonsLieOverTheCursorRing) {
    // This local hides the fixture's member of the same name; view() still goes through the
    // member.
    const engine::Group& screen = *view().gameView();
    const int ring = screen.indexOf(view().cursorGroup().get());
    for (const auto* button : {&view().gameNetworkBtn(), &view().fbBtn(), &view().twitterBtn(), &view().shopBtn()})
        EXPECT_LT(ring, screen.indexOf(button->get())) << (*button)->name;
    EXPECT_GT(ring, screen.indexOf(view().giantObject().get())) << "the ring still lies over the giant object";
}

TEST_F(GameViewScreenTest, TestButtonIsHiddenAndATapThereReachesTheBackground) {
    ASSERT_FALSE(screen.game().settings().isTestMode);
    EXPECT_FALSE(view().fakeBtn()->isVisible);
    int fakeTaps = 0, backgroundTaps = 0;
    view().fakeBtn()->tapHandler = [&](engine::TapEvent&) { return ++fakeTaps, true; };
    auto background = view().gameView()->findByName("background");
    ASSERT_TRUE(background);
    background->tapHandler = [&](engine::TapEvent&) { return ++backgroundTaps, true; };
    screen.tap(40, 40);
    EXPECT_EQ(fakeTaps, 0);
    EXPECT_EQ(backgroundTaps, 1);
}

TEST_F(GameViewScreenTest, BottomButtonsStandOnOneLine) {
    const double bottom = screen.display().contentHeight() - 80 + screen.game().device().verticalGap;
    for (auto* button :
         {view().gameNetworkBtn().get(), view().fbBtn().get(), view().twitterBtn().get(), view().shopBtn().get()}) {
        // The lower edge in screen coordinates is compared, so buttons of different height or
        // scale can still share the line.
        EXPECT_NEAR(button->contentBounds().yMax, bottom, 1e-6) << button->name;
    }
    EXPECT_EQ(view().fbBtn()->xScale, 0.7);
    EXPECT_EQ(view().shopBtn()->x, screen.display().contentWidth() * 0.875);
}

} // namespace
} // namespace vorpido::testing
