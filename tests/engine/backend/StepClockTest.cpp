#include "engine/backend/sdl/StepClock.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr double kStepMs = 1000.0 / 60.0;

TEST(StepClockTest, EveryStepEndsOnTheGridJustAfterItsFrame) {
    for (long long k = 0; k < 200000; k += 7) {
        const double end = StepClock::endOfStep(k);
        const double frame = static_cast<double>(k) * 1000.0 / 60.0; // the scheduler's frame time
        ASSERT_GE(end, frame) << k;
        ASSERT_LT(end, static_cast<double>(k + 1) * 1000.0 / 60.0) << k;
        ASSERT_EQ(end * 64, std::floor(end * 64)) << k;
    }
}

struct FrameCase {
    std::string name;
    std::vector<double> realMs;   // the real clock at each displayed frame
    std::vector<long long> steps; // where the game should stand after it
};

class StepClockFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(StepClockFrames, RunAsManyStepsAsRealTimeMovedOnAndNoMoreThanAFrameCanCatchUp) {
    StepClock clock;
    const FrameCase& c = GetParam();
    for (std::size_t i = 0; i < c.realMs.size(); ++i)
        EXPECT_EQ(clock.targetFor(c.realMs[i]), StepClock::endOfStep(c.steps[i])) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, StepClockFrames,
    ::testing::Values(
        FrameCase{"OneStepAFrameAtSixtyAFrameRate", {kStepMs, 2 * kStepMs + 1, 3 * kStepMs + 2}, {1, 2, 3}},
        FrameCase{"AnEarlyFrameRunsNoStep", {kStepMs - 1, kStepMs + 0.5}, {0, 1}},
        FrameCase{"ALateFrameCatchesUp", {kStepMs, 5 * kStepMs + 1}, {1, 5}},
        FrameCase{"ALongStallSlowsTheGameDown",
                  {kStepMs, 100 * kStepMs + 1, 101 * kStepMs + 2},
                  {1, 1 + StepClock::kMostStepsPerFrame, 2 + StepClock::kMostStepsPerFrame}},
        FrameCase{"TheClockNeverGoesBack", {10 * kStepMs + 1, 5 * kStepMs + 1}, {8, 8}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(StepClockTest, AfterAStopTheGameGoesOnWhereItStood) {
    StepClock clock;
    clock.targetFor(3 * kStepMs);
    clock.resumeAt(60000);
    EXPECT_EQ(clock.targetFor(60000 + kStepMs / 2), StepClock::endOfStep(3));
    EXPECT_EQ(clock.targetFor(60000 + kStepMs), StepClock::endOfStep(4));
}

} // namespace
} // namespace engine
