// The generic bar: fill proportion, end callbacks in both directions, the
// value text, a removed fill and the mask offset.
#include "tests/game/view/GameScreenWorld.hpp"

#include "game/app/components/progressBar.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    // The size and goal are fixed here whatever the caller passes in. With 200 units of width for
    // a goal of 100, each unit of value is two units of fill.
    ProgressBar bar(ProgressBarOptions options) {
        options.width = 200;
        options.height = 5;
        options.goal = 100;
        return ProgressBar(screen.display(), options);
    }
    GameScreenWorld screen;
};

struct AddCase {
    double delta;
    bool ended;
    double fill;
};

TEST_F(ProgressBarTest, FillFollowsTheValueAndTheEndCallsBackEveryTime) {
    ProgressBar normal = bar({});
    int completed = 0;
    // The values run 25, 99, 100 and 110. The fill is twice the value, 50 and 198, until it
    // reaches the full width of 200, where it stays although the value goes on to 110.
    const AddCase steps[] = {{25, false, 50}, {74, false, 198}, {1, true, 200}, {10, true, 200}};
    for (const auto& step : steps) {
        EXPECT_EQ(normal.addBarValue(step.delta, [&] { ++completed; }), step.ended) << normal.getBarValue();
        EXPECT_NEAR(normal.fillWidth(), step.fill, 1e-9) << normal.getBarValue();
        EXPECT_EQ(normal.fill().anchorX, 0);
        EXPECT_EQ(normal.fill().x, -100) << "the fill grows from the left end";
    }
    // Both the step that reaches 100 and the one that goes on to 110 call back, so a caller who
    // wants a single call has to reset the bar.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(normal.getBarValue(), 110) << "the value is not clamped";
    EXPECT_EQ(normal.valueText()->text(), "110");
}

TEST_F(ProgressBarTest, ReverseBarStartsFullAndEmptyingItCallsBack) {
    ProgressBarOptions options;
    options.reverseMode = true;
    ProgressBar reverse = bar(options);
    EXPECT_EQ(reverse.getBarValue(), 100);
    EXPECT_NEAR(reverse.fillWidth(), 200, 1e-9);
    int completed = 0;
    // A reverse bar ends at zero, not at the goal: 100 - 100 = 0 gives true and one call.
    EXPECT_TRUE(reverse.addBarValue(-100, [&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(reverse.fillWidth(), 0);
}

TEST_F(ProgressBarTest, NewBarShowsAOneUnitFillAndNoTextWhenDisabled) {
    ProgressBarOptions options;
    options.disableBarText = true;
    ProgressBar quiet = bar(options);
    // A new bar at value 0 draws a fill one unit wide, unlike the reverse bar above, whose fill
    // has width 0 after it is emptied.
    EXPECT_EQ(quiet.fillWidth(), 1);
    EXPECT_FALSE(quiet.valueText());
    // Without a text object setText must do nothing. The count of two children shows that it has
    // not made one.
    quiet.setText("ignored");
    EXPECT_EQ(quiet.group().numChildren(), 2u);
}

TEST_F(ProgressBarTest, SetBarValueRedrawsWithoutCallbackOrText) {
    ProgressBar plain = bar({});
    // A value of 150 is past the goal, so the fill stops at 200. Setting 10 afterwards brings it
    // back to 20, which shows that the bar can also go down.
    plain.setBarValue(150);
    EXPECT_EQ(plain.fillWidth(), 200);
    plain.setBarValue(10);
    EXPECT_NEAR(plain.fillWidth(), 20, 1e-9);
    EXPECT_EQ(plain.valueText()->text(), "");
    // The remaining time is the goal less the value: 100 - 10 = 90.
    EXPECT_EQ(plain.getRemainTime(), 90);
}

TEST_F(ProgressBarTest, BarWithoutItsFillIgnoresNewValues) {
    ProgressBar plain = bar({});
    // Game code can remove the fill while others still hold the bar. After that even 500, far past
    // the goal, must neither change the value nor call back.
    plain.fill().removeSelf();
    int completed = 0;
    EXPECT_FALSE(plain.addBarValue(500, [&] { ++completed; }));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(plain.getBarValue(), 0);
}

TEST_F(ProgressBarTest, MaskFollowsTheFillsRightEnd) {
    ProgressBarOptions options;
    options.mask = engine::Mask{};
    ProgressBar masked = bar(options);
    masked.addBarValue(50);
    // The mask is optional, so its presence is settled before it is read.
    ASSERT_TRUE(masked.fill().mask);
    EXPECT_NEAR(masked.fill().mask->x, 50, 1e-9);
}

TEST_F(ProgressBarTest, TintsAndPositionApply) {
    ProgressBarOptions options;
    // The bar's own group is put into the group given here, so moving the bar does not move its
    // parent.
    options.group = screen.view().gameView().get();
    options.bgColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    options.fillColor = engine::Color{0, 1, 0, 1};
    ProgressBar tinted = bar(options);
    tinted.setX(12);
    tinted.setY(34);
    EXPECT_EQ(tinted.group().parent(), screen.view().gameView().get());
    EXPECT_EQ(tinted.getX(), 12);
    EXPECT_EQ(tinted.getY(), 34);
    // The cast to a reference throws if the part is not a rectangle, which fails the test.
    // Comparing the colours as text makes a difference readable.
    EXPECT_EQ(colorText(dynamic_cast<engine::Rect&>(tinted.base()).fill), colorText({0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(colorText(dynamic_cast<engine::Rect&>(tinted.fill()).fill), colorText({0, 1, 0, 1}));
}

} // namespace
} // namespace vorpido::testing
