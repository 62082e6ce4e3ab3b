/*
 * Drives a whole Runtime without a window and checks how it hands out time and input. Tests call
 * advance or one of the dispatch methods, then compare a log written by the handlers with the
 * order expected. Showing an alert changes the route: touches, keys and wheel turns then stop at
 * the dialog instead of reaching the objects and listeners behind it. The fixture supplies one
 * runtime with fixed-width fonts and a canvas that fits the default device exactly; separate tests
 * look up device profiles and run two runtimes side by side.
 */
#include "engine/runtime/Runtime.hpp"

#include "engine/display/FixedWidthFonts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

class RuntimeTest : public ::testing::Test {
protected:
    static RuntimeConfig config() {
        RuntimeConfig c;
        c.device = defaultDeviceProfile();
        c.contentWidth = 320;
        c.contentHeight = 568;
        c.calendarAtLaunch = 1'400'000'000;
        return c;
    }
    // The button covers 110..210 by 234..334, with its centre at the point touch() uses. It
    // consumes each touch it gets, and the name is captured by value so that the handler can
    // outlast this call.
    std::shared_ptr<Rect> addButton(Group& layer, const std::string& name) {
        auto rect = runtime.display().newRect(&layer, 160, 284, 100, 100);
        rect->touchHandler = [this, name](TouchEvent& e) {
            log.push_back(name + ":" + phaseName(e.phase));
            return true;
        };
        return rect;
    }
    bool touch(TouchPhase phase) { return runtime.dispatchTouch(TouchEvent{phase, 160, 284, 160, 284, 0, nullptr}); }

    // Declared before the runtime because the runtime is constructed with it and must be gone
    // before it is destroyed.
    testing::FixedWidthFonts fonts;
    Runtime runtime{config(), fonts};
    Log log;
};

struct ProfileCase {
    const char* name;
    const char* model;
    const char* platform;
    int width, height;
};

class DeviceProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(DeviceProfileTest, NamedProfileReportsItsDevice) {
    const auto& c = GetParam();
    const DeviceProfile* p = findDeviceProfile(c.name);
    // An assertion rather than an expectation: the lines below dereference the pointer, so a
    // missing profile has to end the test here.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->model, c.model);
    EXPECT_EQ(p->platformName, c.platform);
    EXPECT_EQ(p->pixelWidth, c.width);
    EXPECT_EQ(p->pixelHeight, c.height);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DeviceProfileTest,
                         ::testing::Values(ProfileCase{"ipad", "iPad", "iPhone OS", 768, 1024},
                                           ProfileCase{"iphone4", "iPhone", "iPhone OS", 640, 960},
                                           ProfileCase{"iphone5", "iPhone", "iPhone OS", 640, 1136},
                                           ProfileCase{"android-tall", "Nexus 5", "Android", 1080, 1920},
                                           ProfileCase{"android-short", "Galaxy S2", "Android", 480, 800}));

TEST(DeviceProfiles, DefaultIsTheTallPhoneAndUnknownNamesAreNotFound) {
    EXPECT_EQ(defaultDeviceProfile().name, "iphone5");
    EXPECT_EQ(findDeviceProfile("nokia"), nullptr);
}

TEST_F(RuntimeTest, DisplayIsTheCanvasLetterboxedIntoTheDevice) {
    const auto& g = runtime.display().geometry();
    EXPECT_EQ(g.pixelWidth, 640);
    EXPECT_EQ(g.pixelHeight, 1136);
    // 640 / 320 and 1136 / 568 are both 2, so this canvas fills the device with no bars.
    EXPECT_DOUBLE_EQ(g.scale(), 2);
    EXPECT_EQ(runtime.scheduler().calendarSeconds(), 1'400'000'000);
}

TEST_F(RuntimeTest, EachFrameRunsPostedWorkThenTimersThenTweensBeforeOtherListeners) {
    auto rect = runtime.display().newRect(&runtime.display().stage(), 0, 0, 10, 10);
    TweenParams params;
    params.x = 100;
    // The tween lasts exactly one frame, so x must already be 100 when the first frame listener
    // reads it.
    params.time = 1000 / 60.0;
    const auto tween = runtime.transitions().to(rect, params);
    const auto timer = runtime.scheduler().after(5, [&] {
        log.push_back("timer");
        // Posted work runs at the start of a frame. The timer fires after that point in the first
        // frame, so this waits for the second.
        runtime.mainQueue().post([&] { log.push_back("posted"); });
    });
    const auto frames = runtime.scheduler().onFrame(
        [&](double) { log.push_back("frame x=" + std::to_string(static_cast<int>(rect->x))); });
    // 33.3 ms makes two frames of 16.7 ms. The timer and the end of the tween fall in the first,
    // the posted work in the second.
    runtime.advance(1000 / 30.0);
    EXPECT_EQ(log, (Log{"timer", "frame x=100", "posted", "frame x=100"}));
}

TEST_F(RuntimeTest, AlertTakesEveryTouchAndCancelsTheOneInProgress) {
    addButton(runtime.display().stage(), "stage");
    touch(TouchPhase::Began);
    // Showing the alert itself cancels the touch the button has begun, so the button is not left
    // waiting for an end. The Ended below is taken by the alert and adds nothing to the log.
    runtime.alerts().show("Title", "Message", {"OK"});
    EXPECT_TRUE(touch(TouchPhase::Ended));
    EXPECT_EQ(log, (Log{"stage:began", "stage:cancelled"}));

    log.clear();
    runtime.alerts().dismiss();
    // A new touch reaches the button again, which shows that the dialog leaves no block behind
    // once it is dismissed.
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (Log{"stage:began"}));
}

TEST_F(RuntimeTest, TouchOutsideAnAlertDialogStillGoesNowhereBeneath) {
    addButton(runtime.display().stage(), "stage");
    runtime.alerts().show("Title", "Message", {"OK"});
    // The point 1, 1 is outside the button's box too, so the true result comes from the alert and
    // not from an object at that place.
    EXPECT_TRUE(runtime.dispatchTouch(TouchEvent{TouchPhase::Began, 1, 1, 1, 1, 0, nullptr}));
    EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, KeysGoToListenersUntilHandledAndBackClosesAnAlert) {
    const auto first = runtime.addKeyListener([&](const KeyEvent& e) {
        log.push_back("first:" + e.keyName);
        return e.keyName == "back";
    });
    auto second = runtime.addKeyListener([&](const KeyEvent& e) {
        log.push_back("second:" + e.keyName);
        return true;
    });
    // The first listener handles back, so the second never hears it; m passes the first and is
    // handled by the second.
    EXPECT_TRUE(runtime.dispatchKey({"back"}));
    EXPECT_TRUE(runtime.dispatchKey({"m"}));
    second.cancel();
    // With the second listener cancelled, m still reaches the first but nobody handles it, hence
    // false.
    EXPECT_FALSE(runtime.dispatchKey({"m"}));
    EXPECT_EQ(log, (Log{"first:back", "first:m", "second:m", "first:m"}));

    log.clear();
    // Stays empty until the callback runs, so the test can tell an alert that closed without an
    // answer from one that was cancelled.
    std::optional<AlertResult> answer;
    runtime.alerts().show("Quit?", "", {"Yes", "No"}, [&](const AlertResult& r) { answer = r; });
    EXPECT_TRUE(runtime.dispatchKey({"back"}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->cancelled);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(runtime.alerts().isShowing());
}

TEST_F(RuntimeTest, EscapeIsTheBackKeyUnlessTheGameTakesItOrADialogIsUp) {
    bool takesEscape = true;
    const auto listener = runtime.addKeyListener([&](const KeyEvent& e) {
        log.push_back(e.keyName);
        return e.keyName == "back" || (e.keyName == "escape" && takesEscape);
    });
    EXPECT_TRUE(runtime.dispatchKey({"escape"}));
    takesEscape = false;
    // Offered as escape first and refused, the key is then sent round once more as back, which the
    // listener takes. That is why one press leaves two entries in the log.
    EXPECT_TRUE(runtime.dispatchKey({"escape"}));
    EXPECT_EQ(log, (Log{"escape", "escape", "back"}));

    log.clear();
    // The listener would take escape here, so the empty log proves that the dialog comes before
    // the listeners.
    takesEscape = true;
    runtime.alerts().show("Quit?", "", {"Yes", "No"});
    EXPECT_TRUE(runtime.dispatchKey({"escape"}));
    EXPECT_FALSE(runtime.alerts().isShowing()) << "Escape dismisses a dialog as the back key does";
    EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, OnlyAPressOfTheBackKeyThatNothingHandlesLeavesTheApplication) {
    bool takesBack = true;
    const auto listener = runtime.addKeyListener([&](const KeyEvent& e) { return e.keyName == "back" && takesBack; });
    runtime.dispatchKey({"back"});
    runtime.dispatchKey({"m"});
    runtime.alerts().show("Quit?", "", {"Yes", "No"});
    // Changed before the key is sent, so the listener would refuse it and only the dialog can keep
    // the runtime from leaving.
    takesBack = false;
    runtime.dispatchKey({"back"});
    EXPECT_FALSE(runtime.alerts().isShowing()) << "the dialog took it";
    // Nothing takes these two back events either, yet their flags keep them from counting as a
    // press that leaves.
    runtime.dispatchKey({"back", false, false});
    runtime.dispatchKey({"back", true, true});
    EXPECT_FALSE(runtime.isLeaving());
    runtime.dispatchKey({"escape"});
    EXPECT_TRUE(runtime.isLeaving()) << "Escape that nothing takes is the back key";
}

TEST_F(RuntimeTest, TheWheelGoesToTheFrontmostScrollerUnlessSomethingTouchableCoversIt) {
    std::vector<double> turns;
    const auto scroller = runtime.display().newRect(&runtime.display().stage(), 50, 50, 100, 100);
    scroller->wheelHandler = [&](double notches) {
        turns.push_back(notches);
        return true;
    };
    EXPECT_TRUE(runtime.dispatchWheel({50, 50}, 1.5));
    EXPECT_FALSE(runtime.dispatchWheel({150, 150}, 1)) << "nothing under the pointer";

    // The cover spans 20..40 on both axes, inside the scroller's 0..100. Its touch handler alone
    // is enough to block the wheel at 30, 30, while 70, 70 stays free.
    const auto cover = runtime.display().newRect(&runtime.display().stage(), 30, 30, 20, 20);
    cover->touchHandler = [](TouchEvent&) { return true; };
    EXPECT_FALSE(runtime.dispatchWheel({30, 30}, 1));
    EXPECT_TRUE(runtime.dispatchWheel({70, 70}, -2));

    runtime.alerts().show("Title", "", {"OK"});
    // The alert reports the turn as handled but does not pass it on, so turns keeps its two
    // entries.
    EXPECT_TRUE(runtime.dispatchWheel({70, 70}, 1));
    EXPECT_EQ(turns, (std::vector<double>{1.5, -2}));
}

TEST_F(RuntimeTest, SystemEventsStopAtTheListenerThatConsumesThem) {
    const auto a = runtime.addSystemListener([&](const SystemEvent& e) {
        log.push_back(std::string("a:") + systemEventName(e.type));
        // Consumes only the exit event: both listeners hear the suspend, and b never hears the
        // exit.
        return e.type == SystemEventType::ApplicationExit;
    });
    const auto b = runtime.addSystemListener([&](const SystemEvent& e) {
        log.push_back(std::string("b:") + systemEventName(e.type));
        return false;
    });
    runtime.dispatchSystemEvent(SystemEventType::ApplicationSuspend);
    runtime.dispatchSystemEvent(SystemEventType::ApplicationExit);
    EXPECT_EQ(log, (Log{"a:applicationSuspend", "b:applicationSuspend", "a:applicationExit"}));
}

TEST_F(RuntimeTest, SceneChangeAskedForInATouchIsInPlaceWhenTheTouchReturns) {
    auto next = std::make_shared<Scene>("next");
    auto button = addButton(runtime.display().stage(), "stage");
    // Replaces the logging handler. The change is only asked for here; the runtime applies it
    // after the handler, before dispatchTouch returns.
    button->touchHandler = [&](TouchEvent&) {
        runtime.scenes().gotoScene(next);
        return true;
    };
    touch(TouchPhase::Began);
    EXPECT_EQ(runtime.scenes().current(), next.get());
}

TEST(Runtimes, SideBySideKeepTheirOwnClocks) {
    testing::FixedWidthFonts fonts;
    RuntimeConfig config;
    config.device = defaultDeviceProfile();
    Runtime first(config, fonts), second(config, fonts);
    first.advance(1000);
    EXPECT_EQ(first.scheduler().nowMs(), 1000);
    EXPECT_EQ(second.scheduler().nowMs(), 0);
}

} // namespace
} // namespace engine
