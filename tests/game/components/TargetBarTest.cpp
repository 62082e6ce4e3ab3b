// The target bar: a thousand taps call the shower and start it over.
#include "game/app/components/targetBar.hpp"
#include "game/support/Device.hpp"
#include "tests/game/view/GameScreenWorld.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// The bar under test is the one the game owns, so its size and place come from the game's own
// layout.
class TargetBarTest : public ::testing::Test {
protected:
    TargetBar& target() { return screen.game().targetBar(); }
    GameScreenWorld screen;
};

TEST_F(TargetBarTest, TheThousandthTapCallsTheShowerAndEmptiesTheBar) {
    int showers = 0;
    target().addCurrentValue(999, [&] { ++showers; });
    EXPECT_EQ(showers, 0);
    EXPECT_EQ(target().currentValue(), 999);
    target().addCurrentValue(1, [&] { ++showers; });
    EXPECT_EQ(showers, 1);
    EXPECT_EQ(target().currentValue(), 0);
    // The emptied fill has width 0, not the single unit that a new progress bar shows.
    EXPECT_EQ(target().bar()->fillWidth(), 0);
}

TEST_F(TargetBarTest, SurplusBeyondTheTargetIsDropped) {
    int showers = 0;
    target().addCurrentValue(990, {});
    // 990 + 25 = 1015 passes the target of 1000. The shower is called once and the 15 left over do
    // not count towards the next one.
    target().addCurrentValue(25, [&] { ++showers; });
    EXPECT_EQ(showers, 1);
    EXPECT_EQ(target().currentValue(), 0);
}

TEST_F(TargetBarTest, RestoredTapsShowOnTheBar) {
    // The remainder, 500, is half of the target, so half of the bar is filled.
    target().addCurrentValue(1500 % 1000, {});
    EXPECT_EQ(target().currentValue(), 500);
    EXPECT_NEAR(target().bar()->fillWidth(), target().bar()->width() / 2, 1e-9);
}

TEST_F(TargetBarTest, BarSpansTheVisibleWidthUpToThePremiumIcon) {
    const auto& geometry = screen.display().geometry();
    // The bar is 20 shorter than the visible width and its centre is 10 left of the middle, so the
    // whole gap is on the right.
    EXPECT_EQ(target().bar()->width(), geometry.visibleWidth() - 20);
    EXPECT_EQ(target().bar()->getX(), screen.display().contentCenterX() - 10);
    EXPECT_EQ(target().bar()->getY(), 90 - screen.game().device().verticalGap);
    EXPECT_EQ(target().targetValue(), 1000);
}

} // namespace
} // namespace vorpido::testing
