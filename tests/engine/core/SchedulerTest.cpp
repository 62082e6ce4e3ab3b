#include "engine/core/Scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler{1'000'000};
    std::vector<double> firedAt;
    std::vector<std::string> order;
};

struct RepeatCase {
    double periodMs;
    int count;
    double advanceMs;
    int expectedFires;
};

class RepeatCountTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatCountTest, FiresAtEveryDueTimeUpToItsCount) {
    const auto& c = GetParam();
    Scheduler scheduler(0);
    std::vector<double> firedAt;
    auto handle = scheduler.every(c.periodMs, [&] { firedAt.push_back(scheduler.nowMs()); }, c.count);
    scheduler.advance(c.advanceMs);
    ASSERT_EQ(static_cast<int>(firedAt.size()), c.expectedFires);
    EXPECT_EQ(handle.firedCount(), c.expectedFires);
    for (std::size_t i = 0; i < firedAt.size(); ++i) {
        EXPECT_EQ(firedAt[i], c.periodMs * static_cast<double>(i + 1)) << "firing " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, RepeatCountTest,
                         ::testing::Values(RepeatCase{1000, 0, 60000, 60},   // the exactness rule
                                           RepeatCase{1000, 0, 59999, 59},
                                           RepeatCase{100, 5, 10000, 5},     // count limit
                                           RepeatCase{50, 0, 1000, 20},      // several per frame
                                           RepeatCase{7, 0, 100, 14},        // between frames
                                           RepeatCase{4000, 1, 3999, 0}));

TEST_F(SchedulerTest, RepeatingTimerDoesNotDriftOverSplitAdvances) {
    scheduler.every(1000, [&] { firedAt.push_back(scheduler.nowMs()); });
    for (int i = 0; i < 6000; ++i) scheduler.advance(10);
    ASSERT_EQ(firedAt.size(), 60u);
    EXPECT_EQ(firedAt.back(), 60000);
}

TEST_F(SchedulerTest, FramesRunAtExactSixtiethsOfASecond) {
    std::vector<double> frames;
    scheduler.onFrame([&](double now) { frames.push_back(now); });
    scheduler.advance(7);
    scheduler.advance(993);
    scheduler.advance(1000);
    ASSERT_EQ(frames.size(), 120u);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k], static_cast<double>(k + 1) * 1000.0 / 60.0);
    }
    EXPECT_EQ(scheduler.nowMs(), 2000);
}

TEST_F(SchedulerTest, TimersDueTogetherFireInCreationOrderBeforeTheFrame) {
    scheduler.after(500, [&] { order.push_back("a"); });
    scheduler.every(250, [&] { order.push_back("tick"); }, 2);
    scheduler.after(500, [&] { order.push_back("b"); });
    scheduler.after(100, [&] { order.push_back("early"); });
    scheduler.onFrame([&](double now) {
        if (now >= 500 && order.back() != "frame") order.push_back("frame");
    });
    scheduler.advance(510);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "tick", "a", "tick", "b", "frame"}));
}

TEST_F(SchedulerTest, CallbackSeesItsDueTimeAndCurrentTimer) {
    TimerHandle seen;
    auto handle = scheduler.after(5, [&] {
        firedAt.push_back(scheduler.nowMs());
        seen = scheduler.currentTimer();
    });
    scheduler.advance(16);
    EXPECT_EQ(firedAt, std::vector<double>{5});
    EXPECT_EQ(seen.firedCount(), 1);
    EXPECT_FALSE(handle.isActive());
}

TEST_F(SchedulerTest, TimerCancelsItselfInsideItsCallback) {
    TimerHandle handle;
    handle = scheduler.every(100, [&] {
        if (handle.firedCount() == 3) scheduler.currentTimer().cancel();
    });
    scheduler.advance(1000);
    EXPECT_EQ(handle.firedCount(), 3);
    EXPECT_FALSE(handle.isActive());
    EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(SchedulerTest, TimerCancelsAnotherDueAtTheSameMoment) {
    TimerHandle second;
    scheduler.after(100, [&] {
        order.push_back("first");
        second.cancel();
    });
    second = scheduler.after(100, [&] { order.push_back("second"); });
    scheduler.advance(200);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(SchedulerTest, TimerCreatedInACallbackCountsFromThatDueTime) {
    scheduler.after(10, [&] {
        scheduler.after(0, [&] { firedAt.push_back(scheduler.nowMs()); });
        scheduler.after(30, [&] { firedAt.push_back(scheduler.nowMs()); });
    });
    scheduler.advance(100);
    EXPECT_EQ(firedAt, (std::vector<double>{10, 40}));
}

TEST_F(SchedulerTest, CalendarFollowsTheClockAndJumps) {
    scheduler.advance(2500);
    EXPECT_EQ(scheduler.calendarSeconds(), 1'000'002);
    scheduler.moveCalendar(3600);
    EXPECT_EQ(scheduler.calendarSeconds(), 1'003'602);
    EXPECT_EQ(scheduler.nowMs(), 2500);
}

TEST_F(SchedulerTest, RealClockFrameFiresTimersAtTheirDueTimesThenListeners) {
    scheduler.every(10, [&] { firedAt.push_back(scheduler.nowMs()); });
    scheduler.onFrame([&](double now) { firedAt.push_back(-now); });
    scheduler.runFrame(25);
    scheduler.runFrame(20); // a late clock reading never moves time back
    EXPECT_EQ(firedAt, (std::vector<double>{10, 20, -25, -25}));
}

TEST_F(SchedulerTest, FrameListenersMayRemoveThemselvesAndAddOthers) {
    int selfRemoving = 0, added = 0;
    int id = 0;
    id = scheduler.onFrame([&](double) {
        ++selfRemoving;
        scheduler.removeFrameListener(id);
        scheduler.onFrame([&](double) { ++added; });
    });
    scheduler.advance(1000);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 59); // from the next frame on
}

TEST(SchedulerLifetime, HandleOutlivesItsScheduler) {
    TimerHandle handle;
    {
        Scheduler scheduler(0);
        handle = scheduler.every(10, [handle] {}); // a callback holding a handle
    }
    handle.cancel();
    EXPECT_FALSE(handle.isActive());
}

} // namespace
} // namespace engine
