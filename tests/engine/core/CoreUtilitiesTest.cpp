/*
 * Covers four small building blocks of the engine core: 2D transforms, seeded random numbers, the
 * queue that carries work to the main thread, and the line-by-line trace. Each test builds its own
 * objects and shares nothing with the others. In the queue tests, posted work runs only inside
 * drain(), so they post first, drain next and look at the results last.
 */
#include "engine/core/Geometry.hpp"
#include "engine/core/MainQueue.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Trace.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

namespace engine {
namespace {

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(Transform, RotatesClockwiseOnScreenAndScalesBeforeMoving) {
    // Follow (1, 0): scaling by 2 gives (2, 0), a quarter turn with y pointing down gives (0, 2),
    // and the move gives (10, 22). Likewise (0, 1) becomes (0, 3), then (-3, 0), then (7, 20).
    const auto t = Transform::make(10, 20, 90, 2, 3);
    expectNear(t.apply({1, 0}), {10, 22});
    expectNear(t.apply({0, 1}), {7, 20});
}

TEST(Transform, ComposesOuterAfterInnerAndInverts) {
    // Unequal scales together with a turn make the order of composition matter, so swapping inner
    // and outer would change the result.
    const auto inner = Transform::make(5, 0, 30, 2, 0.5);
    const auto outer = Transform::make(-3, 7, -45, 1.5, 1.5);
    const auto both = inner.then(outer);
    const Point p{4, -2};
    expectNear(both.apply(p), outer.apply(inner.apply(p)));
    expectNear(both.inverse().apply(both.apply(p)), p);
}

TEST(Random, SameSeedSameSequenceAndBothEndsReached) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int value = a.range(1, 6);
        EXPECT_EQ(value, b.range(1, 6));
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    const double u = a.uniform();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
}

TEST(MainQueue, RunsWorkFromOtherThreadsInOrderAndDefersNestedPosts) {
    MainQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) queue.post([&ran, i] { ran.push_back(i); });
    });
    // Joining first guarantees that the three numbered jobs are queued ahead of the nested one.
    worker.join();
    queue.post([&] { queue.post([&] { ran.push_back(99); }); });
    // Four jobs run here, and the fourth posts a fifth. That one waits for the next drain, so work
    // that posts more work cannot keep a single drain going for ever.
    EXPECT_EQ(queue.drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran.back(), 99);
}

TEST(MainQueue, IsIdleOnlyWhenNothingIsPostedOrStillExpected) {
    MainQueue queue;
    EXPECT_TRUE(queue.idle());
    MainQueue::Expected answer = queue.expect();
    MainQueue::Expected dropped = queue.expect();
    EXPECT_FALSE(queue.idle());
    { MainQueue::Expected gone = std::move(dropped); } // a request dropped unanswered
    EXPECT_FALSE(queue.idle());

    // Starts as true so that only a real reading taken inside the callback can turn it false.
    bool delivered = false, idleWhileRunning = true;
    queue.post(std::move(answer), [&] {
        delivered = true;
        idleWhileRunning = queue.idle();
    });
    EXPECT_FALSE(queue.idle());
    queue.drain();
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(idleWhileRunning) << "an answer counts until its work has run";
    EXPECT_TRUE(queue.idle());
}

TEST(Trace, PrintsOneLinePerCallOnlyWhenEnabled) {
    Trace trace;
    trace.line("sound", "ignored");
    std::ostringstream out;
    trace.setOutput(&out);
    trace.line("sound", "app/click.mp3");
    trace.line("notify cancelAll", "");
    EXPECT_EQ(out.str(), "sound app/click.mp3\nnotify cancelAll\n");
}

} // namespace
} // namespace engine
