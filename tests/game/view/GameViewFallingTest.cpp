// Falling objects: speeds by kind, fading and removal heights, one step per
// frame for every object, and the frame factor.
#include "GameScreenWorld.hpp"
#include "engine/services/fake/FakeAudio.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Drives falling objects frame by frame on a built game screen. Tests often overwrite the random
// start values, so that the expected positions can be worked out exactly.
class GameViewFallingTest : public ::testing::Test {
protected:
    GameView& view() { return screen.view(); }
    // Relies on new objects being added at the end of the list, so the last entry is the one just
    // dropped.
    FallingObjectPtr dropped(bool premium) {
        premium ? view().dropPremiumObject() : view().dropObject();
        return view().droppingObjects().back();
    }

    GameScreenWorld screen;
};

struct SpeedCase {
    bool premium;
    double unitsPerFrame;
};

TEST_F(GameViewFallingTest, EachKindFallsAtItsOwnSpeedAndTurnsByItsAngularSpeed) {
    for (const SpeedCase c : {SpeedCase{false, 2}, SpeedCase{true, 10}}) {
        auto object = dropped(c.premium);
        // Replaces the random angular speed; five frames at 3 per frame then give the rotation of
        // 15 checked below.
        object->angularSpeed = 3;
        const double startY = object->y;
        screen.frames(5);
        EXPECT_NEAR(object->y, startY + 5 * c.unitsPerFrame, 1e-6) << "premium " << c.premium;
        EXPECT_NEAR(object->rotation, 15, 1e-6) << "premium " << c.premium;
        EXPECT_EQ(object->alpha, 1) << "premium " << c.premium;
    }
}

TEST_F(GameViewFallingTest, PremiumObjectComesIntoSightAfterAboutAHundredFrames) {
    auto premium = dropped(true);
    EXPECT_EQ(premium->y, -1000);
    EXPECT_TRUE(premium->isPremium);
    EXPECT_EQ(premium->parent(), view().gameView().get()) << "premium objects fall above everything";
    // At 10 units per frame, 99 frames lead from -1000 to -10 and the hundredth reaches 0.
    screen.frames(99);
    EXPECT_LT(premium->y, 0);
    screen.frames(1);
    EXPECT_NEAR(premium->y, 0, 1e-6);
}

TEST_F(GameViewFallingTest, DroppedObjectsStartAboveTheCanvasWithinTheirRanges) {
    const int width = static_cast<int>(screen.display().contentWidth());
    // Start values are random, so many drops are needed to make a value outside its range likely
    // to show.
    for (int i = 0; i < 200; ++i) {
        auto object = dropped(false);
        EXPECT_GE(object->width(), 40);
        EXPECT_LE(object->width(), 60);
        EXPECT_EQ(object->width(), object->height());
        EXPECT_GE(object->x, 30);
        EXPECT_LE(object->x, width - 30);
        EXPECT_GE(object->y, -130);
        EXPECT_LE(object->y, -30);
        EXPECT_GE(object->angularSpeed, -3);
        EXPECT_LE(object->angularSpeed, 3);
        EXPECT_EQ(object->parent(), view().gameView()->droppingLayer.get());
    }
}

TEST_F(GameViewFallingTest, ObjectsFadeBelow400AndLeaveBelow600) {
    auto object = dropped(false);
    // One frame of 2 units leads to exactly 400, which does not fade yet; the next, at 402, takes
    // 0.01 off the alpha.
    object->y = 398;
    screen.frames(1);
    EXPECT_EQ(object->alpha, 1) << "at 400 exactly it does not fade yet";
    screen.frames(1);
    EXPECT_NEAR(object->alpha, 0.99, 1e-9);
    // The same edge for removal: 600 after one frame still counts as inside, 602 does not.
    object->y = 598;
    screen.frames(1);
    EXPECT_FALSE(object->isRemoved()) << "600 is not beyond 600";
    screen.frames(1);
    EXPECT_TRUE(object->isRemoved());
    EXPECT_TRUE(view().droppingObjects().empty());
}

TEST_F(GameViewFallingTest, EveryObjectMovesOnceInAFrameInWhichOthersAreRemoved) {
    // The list order matters: two objects that drop out stand before two that stay. Removing
    // entries during the pass could skip a survivor or move it twice.
    auto leaving = dropped(false);
    auto caught = dropped(true);
    auto next = dropped(false);
    auto last = dropped(true);
    // One step takes it to 601, so it leaves within the very frame that is checked; the caught one
    // is already removed when that frame begins.
    leaving->y = 599;
    caught->removeSelf();
    const double nextY = next->y, lastY = last->y;
    screen.frames(1);
    EXPECT_TRUE(leaving->isRemoved());
    EXPECT_NEAR(next->y, nextY + 2, 1e-6);
    EXPECT_NEAR(last->y, lastY + 10, 1e-6);
    ASSERT_EQ(view().droppingObjects().size(), 2u);
    EXPECT_EQ(view().droppingObjects()[0], next);
    EXPECT_EQ(caught->y, -1000) << "a caught object is no longer moved";
}

TEST_F(GameViewFallingTest, FakeLayerFallsWithoutTurningOrFadingAndLeavesBelow1000) {
    view().dropFakeObject(3);
    // The cast gives access to the picture's path and fails the test if the layer is not an image.
    auto layer = std::dynamic_pointer_cast<engine::Image>(view().droppingFakeObjects().back());
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->path.ends_with("/images/game/manyObject3.png"));
    EXPECT_EQ(layer->y, -284);
    EXPECT_EQ(layer->parent(), view().gameView()->droppingLayer.get());
    // Five frames at 2 units reach exactly 1000, which is still kept; the sixth leads to 1002 and
    // removes the layer.
    layer->y = 990;
    screen.frames(5);
    EXPECT_NEAR(layer->y, 1000, 1e-6);
    EXPECT_FALSE(layer->isRemoved());
    EXPECT_EQ(layer->rotation, 0);
    EXPECT_EQ(layer->alpha, 1);
    screen.frames(1);
    EXPECT_TRUE(layer->isRemoved());
    EXPECT_TRUE(view().droppingFakeObjects().empty());
}

TEST_F(GameViewFallingTest, PremiumDropPlaysItsSoundAndCarriesTheTouchHandler) {
    int touched = 0;
    // Set before the drop, so that the new object can carry it.
    view().setPremiumObjectOnTouch([&](engine::TouchEvent&) { return ++touched, true; });
    auto premium = dropped(true);
    ASSERT_FALSE(screen.world.test.audio->calls.empty());
    EXPECT_NE(screen.world.test.audio->calls.back().find("app/assets/vorp/audios/premium.mp3"), std::string::npos)
        << screen.world.test.audio->calls.back();
    engine::TouchEvent touch;
    premium->touchHandler(touch);
    EXPECT_EQ(touched, 1);
}

// A slow machine shows fewer frames; everything on screen still moves by the time that passed.
TEST_F(GameViewFallingTest, ASlowFrameFallsTurnsAndFadesByTheTimeItTook) {
    auto object = dropped(false);
    object->y = 450; // below the fading line
    object->angularSpeed = 2;
    // The ray and the ring turn all the time, so their angles are noted first and only the change
    // is checked.
    const double ray = view().gameView()->lightRay->rotation;
    const double ring = view().cursorGroup()->rotation;
    // Runs a single frame 50 ms later, which is three steps of 1000/60 ms. The object falls 3 * 2
    // = 6 units, turns 3 * 2 = 6 and fades by 3 * 0.01, while the ray turns 0.5 and the ring 0.1
    // for each step.
    screen.game().runtime.runFrame(screen.game().runtime.scheduler().nowMs() + 50); // three frames' time
    EXPECT_NEAR(object->y, 456, 1e-6);
    EXPECT_NEAR(object->rotation, 6, 1e-6);
    EXPECT_NEAR(object->alpha, 0.97, 1e-6);
    EXPECT_NEAR(view().gameView()->lightRay->rotation, ray + 1.5, 1e-6);
    EXPECT_NEAR(view().cursorGroup()->rotation, ring + 0.3, 1e-6);
}

} // namespace
} // namespace vorpido::testing
