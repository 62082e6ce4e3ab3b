/*
 * Steps a scheduler by hand, so that tweens run in simulated time and a test can name the exact
 * moment it looks at. The easing curves are checked first as plain functions of progress from 0 to
 * 1. The tween tests then fill a TweenParams, pass it with a shape to the transitions object and
 * advance the scheduler between checks. The returned handle has to stay in a variable while the
 * tween should run, because dropping it stops the tween.
 */
#include "engine/animation/Transitions.hpp"

#include "engine/core/Scheduler.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct NamedEasing {
    const char* name;
    Easing fn;
};

class EasingTest : public ::testing::TestWithParam<NamedEasing> {};

TEST_P(EasingTest, StartsAtZeroAndEndsAtOne) {
    EXPECT_NEAR(GetParam().fn(0), 0, 1e-9);
    EXPECT_NEAR(GetParam().fn(1), 1, 1e-9);
}

// The lambda turns the name field into the last part of the test's name, so a new entry needs a
// unique name made of letters, digits or underscores; GoogleTest refuses others.
INSTANTIATE_TEST_SUITE_P(
    All, EasingTest,
    ::testing::Values(NamedEasing{"linear", easing::linear}, NamedEasing{"inQuad", easing::inQuad},
                      NamedEasing{"outQuad", easing::outQuad}, NamedEasing{"inOutQuad", easing::inOutQuad},
                      NamedEasing{"inCubic", easing::inCubic}, NamedEasing{"outCubic", easing::outCubic},
                      NamedEasing{"inOutCubic", easing::inOutCubic}, NamedEasing{"inSine", easing::inSine},
                      NamedEasing{"outSine", easing::outSine}, NamedEasing{"inOutSine", easing::inOutSine},
                      NamedEasing{"inExpo", easing::inExpo}, NamedEasing{"outExpo", easing::outExpo},
                      NamedEasing{"inBack", easing::inBack}, NamedEasing{"outBack", easing::outBack},
                      NamedEasing{"inOutBack", easing::inOutBack}, NamedEasing{"outElastic", easing::outElastic},
                      NamedEasing{"outBounce", easing::outBounce}),
    [](const auto& info) { return std::string(info.param.name); });

// Samples both curves at 101 points from 0 to 1. The peak of outBack should be near 1.1 and the
// dip of inBack near -0.1, so callers must expect values outside the 0 to 1 range.
TEST(Easing, BackCurvesOvershootAndSymmetricCurvesPassTheMiddle) {
    double highest = 0, lowest = 0;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, easing::outBack(i / 100.0));
        lowest = std::min(lowest, easing::inBack(i / 100.0));
    }
    EXPECT_NEAR(highest, 1.1, 0.01);
    EXPECT_NEAR(lowest, -0.1, 0.01);
    // An in-out curve joins its two halves at the middle, so half the time has to give half the
    // distance, even for the one that overshoots.
    for (Easing fn : {easing::inOutQuad, easing::inOutCubic, easing::inOutSine, easing::inOutBack}) {
        EXPECT_NEAR(fn(0.5), 0.5, 1e-9);
    }
    EXPECT_LT(easing::inQuad(0.5), 0.5);
    EXPECT_GT(easing::outQuad(0.5), 0.5);
}

class TransitionsTest : public ::testing::Test {
protected:
    // Declaration order matters here: transitions is built from the scheduler, and the initialiser
    // of rect inserts into stage, so both must already exist. Destruction runs the other way
    // round.
    Scheduler scheduler{0};
    Transitions transitions{scheduler};
    Group stage;
    // The shape goes onto the stage at once because a tween stops when its object is taken off the
    // stage.
    std::shared_ptr<Rect> rect = [this] {
        auto r = std::make_shared<Rect>(10, 10);
        stage.insert(r);
        return r;
    }();
};

TEST_F(TransitionsTest, ReachesExactFinalValuesThenCompletes) {
    std::vector<double> atComplete;
    TweenParams params;
    params.x = 100;
    params.alpha = 0.25;
    params.time = 500;
    params.easing = easing::outBack;
    // Records the properties at the moment of the call, which shows that the final values are
    // written before the callback runs and not after it.
    params.onComplete = [&] { atComplete = {rect->x, rect->alpha}; };
    auto handle = transitions.to(rect, params);
    scheduler.advance(250);
    EXPECT_GT(rect->x, 50); // outBack is well past the middle by half time
    EXPECT_TRUE(handle.isActive());
    scheduler.advance(250);
    // Compared without tolerance: the last frame has to land on the targets themselves, not on a
    // value with rounding left over from the curve.
    EXPECT_EQ(atComplete, (std::vector<double>{100, 0.25}));
    EXPECT_FALSE(handle.isActive());
    EXPECT_EQ(transitions.activeCount(), 0u);
}

// No easing is set, so this also fixes linear as the default. A quarter of the 1000 ms gives 60 *
// 0.25 = 15 and -90 * 0.25 = -22.5.
TEST_F(TransitionsTest, LinearTweenIsProportionalOnTheFrames) {
    TweenParams params;
    params.y = 60;
    params.rotation = -90;
    params.time = 1000;
    const auto tween = transitions.to(rect, params);
    scheduler.advance(250); // frame 15 lands exactly on 250 ms
    EXPECT_DOUBLE_EQ(rect->y, 15);
    EXPECT_DOUBLE_EQ(rect->rotation, -22.5);
}

TEST_F(TransitionsTest, DelayedTweenStartsFromTheValuesWhenItBegins) {
    TweenParams params;
    params.x = 100;
    params.time = 100;
    params.delay = 200;
    const auto tween = transitions.to(rect, params);
    scheduler.advance(150);
    EXPECT_EQ(rect->x, 0);
    // Moves the shape during the delay, at 150 of 200 ms. The tween must read its start value when
    // the delay ends: halfway from 50 to 100 is 75, while a start value of 0 read at creation
    // would give 50 and fall outside the tolerance.
    rect->x = 50;
    scheduler.advance(100); // 50 ms into the tween
    EXPECT_NEAR(rect->x, 75, 10);
    scheduler.advance(100);
    EXPECT_EQ(rect->x, 100);
}

TEST_F(TransitionsTest, FromJumpsToTheGivenValuesAndComesBack) {
    rect->xScale = 2;
    TweenParams params;
    params.xScale = 0.1;
    params.time = 300;
    const auto tween = transitions.from(rect, params);
    // Checked before the scheduler moves, as the jump has to happen inside the call. The value
    // held before it, 2, becomes the target.
    EXPECT_EQ(rect->xScale, 0.1);
    scheduler.advance(300);
    EXPECT_EQ(rect->xScale, 2);
}

TEST_F(TransitionsTest, CancelledOrOrphanedTweensStopWithoutCompleting) {
    int completions = 0;
    TweenParams params;
    params.x = 100;
    params.onComplete = [&] { ++completions; };
    auto cancelled = transitions.to(rect, params);
    auto other = std::make_shared<Rect>(1, 1);
    stage.insert(other);
    const auto onOther = transitions.to(other, params);
    auto dropped = std::make_shared<Rect>(1, 1);
    // This shape is never put on the stage, so the local pointer is the only reference the test
    // holds, and the reset below must end the tween without a completion.
    const auto onDropped = transitions.to(dropped, params);
    scheduler.advance(100);
    const double stoppedAt = rect->x;
    cancelled.cancel();
    other->removeSelf();
    dropped.reset();
    scheduler.advance(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(rect->x, stoppedAt);
    EXPECT_EQ(transitions.activeCount(), 0u);
}

TEST_F(TransitionsTest, CancelAllStopsOnlyThatObject) {
    auto other = std::make_shared<Rect>(1, 1);
    stage.insert(other);
    TweenParams params;
    params.x = 100;
    params.time = 100;
    // The handles are kept so that only cancelAll can be what stops the two tweens on rect.
    const auto first = transitions.to(rect, params);
    params.y = 100;
    const auto second = transitions.to(rect, params);
    const auto onOther = transitions.to(other, params);
    transitions.cancelAll(rect.get());
    scheduler.advance(200);
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(other->x, 100);
}

TEST_F(TransitionsTest, CompletionMayChainTheNextTween) {
    TweenParams back;
    back.x = 0;
    back.time = 100;
    TweenParams out;
    out.x = 100;
    out.time = 100;
    Subscription tween;
    // Assigning here replaces the handle of the tween whose completion is still running. That must
    // neither disturb the callback nor cancel the new tween, and the variable lives outside the
    // lambda so that the new handle survives it.
    out.onComplete = [&] { tween = transitions.to(rect, back); };
    tween = transitions.to(rect, out);
    scheduler.advance(100);
    EXPECT_EQ(rect->x, 100);
    // The finished tween is already gone from the count, and the one left is the chained tween,
    // which has not yet moved the shape from 100.
    EXPECT_EQ(transitions.activeCount(), 1u);
    scheduler.advance(100);
    EXPECT_EQ(rect->x, 0);
}

TEST_F(TransitionsTest, DroppingItsHandleStopsATweenWhereItIsWithoutCompleting) {
    int completions = 0;
    TweenParams params;
    params.x = 100;
    params.time = 200;
    params.onComplete = [&] { ++completions; };
    {
        // The handle ends with this block, 100 ms into a tween of 200 ms. The later advance of 200
        // ms would be enough to finish it if it were still running.
        const auto tween = transitions.to(rect, params);
        scheduler.advance(100);
    }
    const double stoppedAt = rect->x;
    scheduler.advance(200);
    EXPECT_GT(stoppedAt, 0);
    EXPECT_EQ(rect->x, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(transitions.activeCount(), 0u);
}

} // namespace
} // namespace engine
