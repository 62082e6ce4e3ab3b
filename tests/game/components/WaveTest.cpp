// The wave: it rises with the combo, scrolls as an endless strip, switches
// to its fever picture and shows the current tap multiplier.
#include "game/app/components/wave.hpp"
#include "game/app/models/objectModel.hpp"
#include "tests/game/view/GameScreenWorld.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

class WaveTest : public ::testing::Test {
protected:
    Wave& wave() { return screen.game().wave(); }
    // Gives the values of all the pictures that are visible, so a check against a list with one
    // value also proves that the others are hidden.
    std::vector<int> visibleMultipliers() {
        std::vector<int> shown;
        for (auto& [value, image] : wave().multiplierImages())
            if (image->isVisible) shown.push_back(value);
        return shown;
    }
    // Taps fast enough, over two one-second windows, to reach combo 2; it
    // decays again 400 ms after the last tap, so the next tick must be close.
    void raiseComboToTwo() {
        // The clock does not move in this helper. The call to getAndResetOps closes the first
        // window by hand between the two bursts of taps.
        ObjectModel& objects = screen.game().objectModel();
        for (int i = 0; i < 5; ++i) objects.addObjectCount(1, false, true);
        objects.getAndResetOps();
        for (int i = 0; i < 10; ++i) objects.addObjectCount(1, false, true);
        // A failed check leaves only this helper, not the test that called it.
        ASSERT_EQ(objects.getMultiplierPerTap(false), 2);
    }

    GameScreenWorld screen;
};

struct MoveCase {
    double level;
    double waveY, pictureY;
};

TEST_F(WaveTest, MoveToRaisesWaveAndPictureWithOutBackEasing) {
    // Each level lifts the wave by 15 and the picture by 10, so level 5 gives -75 and -50; a
    // smaller y is higher up. The cases share one wave, and each move starts where the last one
    // ended, so level 0 tests the way back down from level 5.
    for (const MoveCase c : {MoveCase{1, -15, -10}, MoveCase{5, -75, -50}, MoveCase{0, 0, 0}}) {
        wave().moveTo(c.level);
        // Halfway through the move the easing has carried the wave past its target. After 1050 ms
        // it has settled on it.
        screen.advance(500);
        if (c.level > 0) {
            EXPECT_LT(wave().waveY(), c.waveY) << "out-back overshoots, level " << c.level;
        }
        screen.advance(550);
        EXPECT_NEAR(wave().waveY(), c.waveY, 1e-9) << c.level;
        EXPECT_NEAR(wave().pictureY(), c.pictureY, 1e-9) << c.level;
    }
}

TEST_F(WaveTest, ANewMoveCancelsTheRunningOne) {
    wave().moveTo(5);
    screen.advance(300);
    // The first move is still under way to -75. The wave must end at 2 * -15 = -30, which it would
    // miss if both moves went on.
    wave().moveTo(2);
    screen.advance(1100);
    EXPECT_NEAR(wave().waveY(), -30, 1e-9);
}

TEST_F(WaveTest, MultiplierPictureAppearsAfterOneSecondAndFollowsTheCombo) {
    EXPECT_TRUE(visibleMultipliers().empty());
    screen.advance(1000);
    EXPECT_EQ(visibleMultipliers(), std::vector<int>{1});
    EXPECT_EQ(wave().waveY(), 0) << "no move before the combo changes";

    // The wave looks at the combo once a second. Raising it at 1900 ms leaves 100 ms to the tick
    // at 2000 ms, well within the 400 ms before it decays.
    screen.advance(900);
    raiseComboToTwo();
    screen.advance(100);
    EXPECT_EQ(visibleMultipliers(), std::vector<int>{2});
    screen.advance(1000);
    // The next tick already moves it again, as the combo decayed meanwhile.
    EXPECT_NEAR(wave().waveY(), -30, 0.1) << "moved when the combo changed";
    screen.advance(2000);
    EXPECT_EQ(visibleMultipliers(), std::vector<int>{1}) << "the combo decayed";
    screen.advance(1000);
    EXPECT_NEAR(wave().waveY(), -15, 1e-9) << "back at level 1, not at rest";
}

TEST_F(WaveTest, FeverShowsTheFeverTilesAndTenfoldPictures) {
    wave().setFever(true);
    // The tiles change at once, while the multiplier picture waits for the next tick.
    EXPECT_TRUE(wave().waveFeverImg1()->isVisible);
    EXPECT_TRUE(wave().waveFeverImg2()->isVisible);
    EXPECT_FALSE(wave().waveImg1()->isVisible);
    screen.advance(1000);
    EXPECT_EQ(visibleMultipliers(), std::vector<int>{10});
    screen.advance(900);
    raiseComboToTwo();
    screen.advance(100);
    // The fever multiplies the combo by ten: 10 * 1 = 10 before the taps and 10 * 2 = 20 after
    // them.
    EXPECT_EQ(visibleMultipliers(), std::vector<int>{20});
    EXPECT_EQ(wave().multiplier(), 20);

    wave().setFever(false);
    screen.advance(1000);
    EXPECT_FALSE(wave().waveFeverImg1()->isVisible);
    EXPECT_TRUE(wave().waveImg2()->isVisible);
    // The combo has decayed during this second as well, so the picture goes from 20 straight to 1.
    EXPECT_EQ(visibleMultipliers(), std::vector<int>{1});
}

TEST_F(WaveTest, TilesScrollHalfAUnitAFrameAndWrapBehindEachOther) {
    // Ten frames of half a unit move both tiles by 5, and the second stays 500 behind the first.
    screen.frames(10);
    EXPECT_NEAR(wave().waveImg1()->x, -5, 1e-9);
    EXPECT_NEAR(wave().waveImg2()->x, 495, 1e-9);
    EXPECT_EQ(wave().waveFeverImg2()->x, wave().waveImg2()->x);

    // The tiles are put by hand just where the first has left the view. In the next frame the
    // second moves to -20.5 and the first is placed 500 behind it, at 479.5. Taking the place from
    // the other tile keeps the strip free of a gap.
    wave().waveImg1()->x = -520;
    wave().waveImg2()->x = -20;
    screen.frames(1);
    EXPECT_EQ(wave().waveImg1()->x, 479.5);
    EXPECT_NEAR(wave().waveImg1()->x - wave().waveImg2()->x, 500, 1e-9);
    EXPECT_EQ(wave().waveFeverImg1()->x, 479.5);
}

TEST_F(WaveTest, ScrollingStopsForGoodOnceTheFirstTileIsGone) {
    // The frame handler works on both tiles, so it has to stop when one is removed. The second
    // tile must then stay where it is.
    wave().waveImg1()->removeSelf();
    const double x = wave().waveImg2()->x;
    screen.frames(5);
    EXPECT_EQ(wave().waveImg2()->x, x);
}

} // namespace
} // namespace vorpido::testing
