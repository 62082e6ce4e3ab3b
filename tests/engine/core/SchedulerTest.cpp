/*
 * Runs a Scheduler through simulated time and checks when timers, frame listeners and the calendar
 * respond. advance() visits the due moments on its way and sets the clock to each, while
 * runFrame() takes a clock reading and ends in one round of frame listeners. Callbacks record
 * either the time they see or a label, and the tests compare those records afterwards. Handles are
 * kept in variables because dropping one cancels its timer or listener.
 */
#include "engine/core/Scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    // The argument is the calendar's starting point in seconds; nowMs() starts at 0 whatever it
    // is.
    Scheduler scheduler{1'000'000};
    std::vector<double> firedAt;
    std::vector<std::string> order;
};

struct RepeatCase {
    double periodMs;
    // Zero means no limit.
    int count;
    double advanceMs;
    int expectedFires;
};

class RepeatCountTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatCountTest, FiresAtEveryDueTimeUpToItsCount) {
    const auto& c = GetParam();
    Scheduler scheduler(0);
    std::vector<double> firedAt;
    auto handle = scheduler.every(
        c.periodMs, [&] { firedAt.push_back(scheduler.nowMs()); }, c.count);
    scheduler.advance(c.advanceMs);
    ASSERT_EQ(static_cast<int>(firedAt.size()), c.expectedFires);
    // The handle stays active while firings remain. With a count of 5 it is spent after the fifth,
    // whereas a timer of count 1 that has not yet come due is still active.
    EXPECT_EQ(handle.isActive(), c.count == 0 || c.expectedFires < c.count);
    for (std::size_t i = 0; i < firedAt.size(); ++i) {
        // Exact equality is intended. With a period of 7, the 14 firings within 100 ms fall at 7,
        // 14 and so on up to 98, not at the end of the advance.
        EXPECT_EQ(firedAt[i], c.periodMs * static_cast<double>(i + 1)) << "firing " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, RepeatCountTest,
                         ::testing::Values(RepeatCase{1000, 0, 60000, 60}, // the exactness rule
                                           RepeatCase{1000, 0, 59999, 59}, RepeatCase{100, 5, 10000, 5}, // count limit
                                           RepeatCase{50, 0, 1000, 20}, // several per frame
                                           RepeatCase{7, 0, 100, 14},   // between frames
                                           RepeatCase{4000, 1, 3999, 0}));

TEST_F(SchedulerTest, RepeatingTimerDoesNotDriftOverSplitAdvances) {
    const auto timer = scheduler.every(1000, [&] { firedAt.push_back(scheduler.nowMs()); });
    // 6000 steps of 10 ms make 60000 ms, so a timer that restarted its period late at any step
    // would miss the final value.
    for (int i = 0; i < 6000; ++i) scheduler.advance(10);
    ASSERT_EQ(firedAt.size(), 60u);
    EXPECT_EQ(firedAt.back(), 60000);
}

TEST_F(SchedulerTest, FramesRunAtExactSixtiethsOfASecond) {
    std::vector<double> frames;
    const auto listener = scheduler.onFrame([&](double now) { frames.push_back(now); });
    // The first frame is due at 16.67 ms, so this advance runs none. The next one ends at 1000 ms
    // with frame 60, and the last ends with frame 120.
    scheduler.advance(7);
    scheduler.advance(993);
    scheduler.advance(1000);
    ASSERT_EQ(frames.size(), 120u);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Each time is worked out from the frame's number. Adding up a rounded frame length
        // instead could fail this exact comparison.
        EXPECT_EQ(frames[k], static_cast<double>(k + 1) * 1000.0 / 60.0);
    }
    EXPECT_EQ(scheduler.nowMs(), 2000);
}

TEST_F(SchedulerTest, TimersDueTogetherFireInCreationOrderBeforeTheFrame) {
    const auto a = scheduler.after(500, [&] { order.push_back("a"); });
    // Fires at 250 and 500. Its second firing still comes between a and b, so a repeating timer
    // keeps the place it got when it was created.
    const auto tick = scheduler.every(
        250, [&] { order.push_back("tick"); }, 2);
    const auto b = scheduler.after(500, [&] { order.push_back("b"); });
    const auto early = scheduler.after(100, [&] { order.push_back("early"); });
    const auto frame = scheduler.onFrame([&](double now) {
        // Frame 30 falls exactly on 500 ms and must follow the timers due then. Testing the time
        // first also keeps back() from being called on an empty list in the earliest frames.
        if (now >= 500 && order.back() != "frame") order.push_back("frame");
    });
    scheduler.advance(510);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "tick", "a", "tick", "b", "frame"}));
}

TEST_F(SchedulerTest, CallbackSeesItsDueTime) {
    auto handle = scheduler.after(5, [&] { firedAt.push_back(scheduler.nowMs()); });
    scheduler.advance(16);
    EXPECT_EQ(firedAt, std::vector<double>{5});
    EXPECT_FALSE(handle.isActive());
}

TEST_F(SchedulerTest, TimerCancelsItselfInsideItsCallback) {
    int fired = 0;
    Subscription handle;
    handle = scheduler.every(100, [&] {
        // The third firing is at 300 ms; the seven that would follow by 1000 ms must not happen.
        if (++fired == 3) handle.cancel();
    });
    scheduler.advance(1000);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(handle.isActive());
    EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(SchedulerTest, TimerReplacedInsideItsOwnCallbackRunsOnlyTheNewOne) {
    Subscription handle;
    handle = scheduler.every(100, [&] {
        order.push_back("old");
        // Assigning to the handle drops the old subscription, which cancels the repeating timer
        // from within its own callback. The new one counts from 100 ms and fires at 150.
        handle = scheduler.after(50, [&] { order.push_back("new"); });
    });
    scheduler.advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(SchedulerTest, DroppingItsHandleCancelsATimer) {
    {
        const auto timer = scheduler.every(100, [&] { firedAt.push_back(scheduler.nowMs()); });
        scheduler.advance(250);
    }
    scheduler.advance(1000);
    EXPECT_EQ(firedAt, (std::vector<double>{100, 200}));
    EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(SchedulerTest, TimerCancelsAnotherDueAtTheSameMoment) {
    Subscription second;
    const auto first = scheduler.after(100, [&] {
        order.push_back("first");
        // Both timers are already due at 100 ms, so the scheduler has to notice a cancellation
        // made between two callbacks of the same moment.
        second.cancel();
    });
    second = scheduler.after(100, [&] { order.push_back("second"); });
    scheduler.advance(200);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(SchedulerTest, TimerCreatedInACallbackCountsFromThatDueTime) {
    // Kept outside the callback, since handles local to it would cancel both timers as soon as it
    // returned.
    Subscription soon, later;
    const auto first = scheduler.after(10, [&] {
        soon = scheduler.after(0, [&] { firedAt.push_back(scheduler.nowMs()); });
        later = scheduler.after(30, [&] { firedAt.push_back(scheduler.nowMs()); });
    });
    scheduler.advance(100);
    // The zero delay fires at 10 within the same advance, and the other at 10 + 30 = 40.
    EXPECT_EQ(firedAt, (std::vector<double>{10, 40}));
}

TEST_F(SchedulerTest, CalendarFollowsTheClockAndJumps) {
    scheduler.advance(2500);
    // Whole seconds only: 2500 ms adds 2. Moving the calendar by 3600 then changes this value but
    // leaves nowMs() alone.
    EXPECT_EQ(scheduler.calendarSeconds(), 1'000'002);
    scheduler.moveCalendar(3600);
    EXPECT_EQ(scheduler.calendarSeconds(), 1'003'602);
    EXPECT_EQ(scheduler.nowMs(), 2500);
}

TEST_F(SchedulerTest, RealClockFrameFiresTimersAtTheirDueTimesThenListeners) {
    const auto timer = scheduler.every(10, [&] { firedAt.push_back(scheduler.nowMs()); });
    // Frame times are negated to tell them from timer firings in the shared list.
    const auto listener = scheduler.onFrame([&](double now) { firedAt.push_back(-now); });
    scheduler.runFrame(25);
    scheduler.runFrame(20); // a late clock reading never moves time back
    EXPECT_EQ(firedAt, (std::vector<double>{10, 20, -25, -25}));
}

TEST_F(SchedulerTest, FrameListenersMayRemoveThemselvesAndAddOthers) {
    int selfRemoving = 0, added = 0;
    Subscription self, addedListener;
    self = scheduler.onFrame([&](double) {
        ++selfRemoving;
        self.cancel();
        addedListener = scheduler.onFrame([&](double) { ++added; });
    });
    scheduler.advance(1000);
    EXPECT_EQ(selfRemoving, 1);
    // One second holds 60 frames. The first runs only the listener that removes itself, which
    // leaves 59 for the one it added.
    EXPECT_EQ(added, 59); // from the next frame on
}

TEST(SchedulerLifetime, HandlesOutliveTheirScheduler) {
    auto held = std::make_shared<int>(0);
    Subscription timer, listener;
    {
        Scheduler scheduler(0);
        timer = scheduler.every(10, [held] {});
        listener = scheduler.onFrame([held](double) {});
    }
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(listener.isActive());
    EXPECT_EQ(held.use_count(), 1) << "the callbacks went with the scheduler";
    timer.cancel();
    listener.cancel();
}

} // namespace
} // namespace engine
