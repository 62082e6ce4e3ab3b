// The fever bar: countdown, a fever of 300 steps of 50 ms, the cycle, and
// the countdown kept in the settings record.
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/support/Device.hpp"
#include "tests/game/view/GameScreenWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vorpido::testing {
namespace {

// The callbacks note the scheduler's time at each beginning and end of a fever, so the tests can
// compare exact moments. Time moves only when a test advances the screen.
class TimerMultiplierBarTest : public ::testing::Test {
protected:
    TimerMultiplierBar& fever() { return screen.game().timerMultiplierBar(); }
    double now() { return screen.game().runtime.scheduler().nowMs(); }
    void start(double value) {
        fever().start(
            value, [this] { fullAt.push_back(now()); }, [this] { emptyAt.push_back(now()); });
    }
    double savedCountdown() { return screen.game().settingsModel().getCountdownValue(); }

    GameScreenWorld screen;
    std::vector<double> fullAt, emptyAt;
};

struct StartCase {
    double value;
    double feverAtMs;
};

TEST_F(TimerMultiplierBarTest, FeverBeginsWhenTheCountdownRunsOut) {
    // The countdown ticks once a second and is looked at only on a tick. Starting from 0, -5 or 1
    // therefore gives the same result, a fever at the first tick after 1000 ms.
    for (const StartCase c : {StartCase{0, 1000}, StartCase{-5, 1000}, StartCase{1, 1000}, StartCase{120, 120000}}) {
        // Each case needs a new game, because the time it expects is counted from a clock at zero.
        GameScreenWorld fresh;
        std::vector<double> full;
        auto& bar = fresh.game().timerMultiplierBar();
        bar.start(c.value, [&] { full.push_back(fresh.game().runtime.scheduler().nowMs()); }, {});
        // Stopping one millisecond early shows that the fever does not begin before its tick.
        fresh.advance(c.feverAtMs - 1);
        EXPECT_TRUE(full.empty()) << c.value;
        EXPECT_FALSE(bar.isFever()) << c.value;
        fresh.advance(1);
        ASSERT_EQ(full.size(), 1u) << c.value;
        EXPECT_EQ(full[0], c.feverAtMs) << c.value;
        EXPECT_TRUE(bar.isFever()) << c.value;
    }
}

TEST_F(TimerMultiplierBarTest, TextAndFillChangeOnlyFromTheFirstTick) {
    start(120);
    // Until the first tick the bar shows its resting state, not the 120 it was started with.
    EXPECT_EQ(fever().timerText()->text(), "300");
    EXPECT_EQ(fever().bar()->fillWidth(), 1);
    screen.advance(1000);
    EXPECT_EQ(fever().timerText()->text(), "119");
    // During the countdown the bar shows the time already passed out of 300: 300 - 119 = 181.
    EXPECT_EQ(fever().bar()->getBarValue(), 181);
    EXPECT_NEAR(fever().bar()->fillWidth(), 181.0 / 300 * fever().bar()->width(), 1e-9);
}

TEST(TimerMultiplierBarUndrawn, CountsDownWithoutWritingTheTextNothingDraws) {
    GameScreenWorld undrawn({.drawn = false});
    TimerMultiplierBar& fever = undrawn.game().timerMultiplierBar();
    fever.start(120, {}, {});
    undrawn.advance(1000);
    EXPECT_EQ(fever.countdownValue(), 119);
    EXPECT_EQ(fever.timerText()->text(), "300");
}

TEST_F(TimerMultiplierBarTest, FeverLasts300StepsOf50MsThenTheCountdownStartsOver) {
    start(1);
    screen.advance(1000);
    ASSERT_EQ(fullAt.size(), 1u);
    EXPECT_EQ(fever().bar()->getBarValue(), 300) << "full when the fever begins";
    // Each step of 50 ms takes one off, so 150 steps leave 300 - 150 = 150. During the fever the
    // bar shows this count itself, so it drains, while during the countdown it fills.
    screen.advance(50 * 150);
    EXPECT_EQ(fever().countdownValue(), 150);
    EXPECT_EQ(fever().bar()->getBarValue(), 150) << "drains during the fever";
    screen.advance(50 * 150 - 1);
    EXPECT_TRUE(emptyAt.empty());
    screen.advance(1);
    ASSERT_EQ(emptyAt.size(), 1u);
    EXPECT_EQ(emptyAt[0] - fullAt[0], 300 * 50);
    EXPECT_FALSE(fever().isFever());
    EXPECT_EQ(fever().timerText()->text(), "300");

    // The countdown was started with 1, but the next one runs the full 300 seconds: the start
    // value counts for the first round only.
    screen.advance(300 * 1000);
    ASSERT_EQ(fullAt.size(), 2u) << "the next fever after a full interval";
    EXPECT_EQ(fullAt[1] - emptyAt[0], 300 * 1000);
    // The second fever has only just begun, so there is no second end yet.
    EXPECT_EQ(emptyAt.size(), 1u);
}

TEST_F(TimerMultiplierBarTest, SavedCountdownIsFullDuringTheFeverAndLiveOtherwise) {
    start(8);
    screen.advance(5000);
    // The ticks at 1 to 4 s took the countdown from 8 to 4. The fifth would make it 3, so a saved
    // 4 shows which of the two ran first at 5 s.
    EXPECT_EQ(savedCountdown(), 4) << "the save runs before the tick due at the same time";
    screen.advance(5000); // fever from 8 s on
    ASSERT_TRUE(fever().isFever());
    // The count of the fever steps is well below 300 by now. Saving the full interval keeps that
    // count from being taken for seconds when it is restored.
    EXPECT_EQ(savedCountdown(), 300);
    screen.advance(15000); // the fever ended at 23 s; the save at 25 s sees the live countdown
    ASSERT_FALSE(fever().isFever());
    // The countdown started over at 23 s and the tick at 24 s made it 299. The save at 25 s again
    // comes before the tick of that second.
    EXPECT_EQ(savedCountdown(), 299);
}

TEST_F(TimerMultiplierBarTest, TextAndIconSitAtTheVisibleEdges) {
    const double gap = screen.game().device().horizontalGap;
    // The gap is taken off on the left and added on the right, so text and icon move outwards by
    // the same amount.
    EXPECT_EQ(fever().timerText()->x, 10 - gap);
    EXPECT_EQ(fever().timerText()->y, fever().bar()->getY() - 2);
    EXPECT_EQ(fever().feverIcon()->x, screen.display().contentWidth() - 10 + gap);
    EXPECT_EQ(fever().bar()->width(), screen.display().geometry().visibleWidth() - 40);
}

} // namespace
} // namespace vorpido::testing
