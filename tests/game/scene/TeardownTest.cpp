/*
 * Ends a game in different screen states and checks that the runtime, which outlives it, holds
 * nothing of it any more. Each case first brings a started game to some moment, such as the middle
 * of a slide, and endGame then takes the game away. The scene, overlay, stage, timers and
 * transitions are checked at once. After that, time passes and system, key and touch events are
 * sent, so that any callback left behind would really be called.
 */
#include "StartedGame.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vorpido::testing {
namespace {

// A named action that brings a started game to the moment at which it is ended.
struct TeardownCase {
    const char* name;
    std::function<void(StartedGame&)> before;
};

class GameTeardownTest : public ::testing::TestWithParam<TeardownCase> {};

// The game goes before its runtime at exit, whatever the player left on the
// screen. Anything of it still registered would run on freed memory below,
// which the sanitizer reports.
TEST_P(GameTeardownTest, LeavesNothingOnTheScreenTheClockOrTheListeners) {
    StartedGame started;
    GetParam().before(started);
    started.test.endGame();

    // Reached through the test environment and not through the game, which has ended by now.
    engine::Runtime& runtime = started.test.runtime();
    EXPECT_EQ(runtime.scenes().current(), nullptr);
    EXPECT_EQ(runtime.scenes().overlay(), nullptr);
    EXPECT_EQ(runtime.display().stage().numChildren(), 0u);
    // Counted before any time passes, because a leftover timer or transition could run out during
    // the advance below and go unnoticed.
    EXPECT_EQ(runtime.scheduler().pendingTimers(), 0u);
    EXPECT_EQ(runtime.transitions().activeCount(), 0u);

    runtime.advance(2000);
    for (auto type : {engine::SystemEventType::ApplicationSuspend, engine::SystemEventType::ApplicationResume,
                      engine::SystemEventType::ApplicationExit})
        runtime.dispatchSystemEvent(type);
    runtime.dispatchKey({"back"});
    runtime.dispatchKey({"space"});
    runtime.dispatchTouch(engine::TouchEvent{engine::TouchPhase::Began, 160, 300, 160, 300, 1, nullptr});
    // Runs whatever the events above may have scheduled.
    runtime.advance(1000);
}

INSTANTIATE_TEST_SUITE_P(WhatIsOnScreen, GameTeardownTest,
                         ::testing::Values(TeardownCase{"playing", [](StartedGame& started) { started.advance(500); }},
                                           TeardownCase{"shopOpen",
                                                        [](StartedGame& started) {
                                                            started.tap(*started.view().shopBtn());
                                                            // Long enough for the slide to finish, so the shop
                                                            // is at rest.
                                                            started.advance(300);
                                                        }},
                                           TeardownCase{"shopSlidingIn",
                                                        [](StartedGame& started) {
                                                            started.tap(*started.view().shopBtn());
                                                            // Stops part of the way through the slide that the
                                                            // case above lets finish, so a transition is still
                                                            // running when the game ends.
                                                            started.advance(100);
                                                        }},
                                           TeardownCase{"shopSlidingOut",
                                                        [](StartedGame& started) {
                                                            started.tap(*started.view().shopBtn());
                                                            started.advance(300);
                                                            // Hiding has begun but its slide has not ended 50 ms
                                                            // later, so the shop's view can still be on the
                                                            // stage although it is no longer the current
                                                            // overlay.
                                                            started.test.runtime().scenes().hideOverlay();
                                                            started.advance(50);
                                                        }},
                                           TeardownCase{"morePanelSliding",
                                                        [](StartedGame& started) {
                                                            started.tap(*started.view().gameNetworkBtn());
                                                            started.advance(50);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
