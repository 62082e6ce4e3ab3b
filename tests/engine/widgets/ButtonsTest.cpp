/*
 * Drives image buttons and switches with simulated touches and checks what they show and report. A
 * table of finger movements runs against the button, with its pressed state and visible image
 * compared after each step. Separate tests cover taps and the difference between a user's tap on a
 * switch and a state set from code. The widgets sit on the stage of a test runtime, so events pass
 * through normal hit testing.
 */
#include "engine/widgets/ImageButton.hpp"
#include "engine/widgets/Switch.hpp"

#include "engine/CaseName.hpp"
#include "engine/TestRuntime.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// One touch event and the pressed state expected right after it.
struct Step {
    TouchPhase phase;
    Point at;
    bool pressedAfter;
};

// The first step is the Began phase, and the test reads from it whether the touch started on the
// button.
struct PressCase {
    const char* what;
    std::vector<Step> steps;
};

class ImageButtonTest : public ::testing::TestWithParam<PressCase> {
protected:
    testing::TestRuntime test;
};

// The button is 60 x 40 around (100, 100).
const Point kOn{100, 100}, kEdge{125, 115}, kOff{200, 200};

INSTANTIATE_TEST_SUITE_P(
    Fingers, ImageButtonTest,
    ::testing::Values(PressCase{"tap", {{TouchPhase::Began, kOn, true}, {TouchPhase::Ended, kOn, false}}},
                      PressCase{"slide off and back",
                                {{TouchPhase::Began, kOn, true},
                                 {TouchPhase::Moved, kOff, false},
                                 {TouchPhase::Moved, kEdge, true},
                                 {TouchPhase::Ended, kEdge, false}}},
                      PressCase{"cancelled", {{TouchPhase::Began, kOn, true}, {TouchPhase::Cancelled, kOn, false}}},
                      PressCase{"began elsewhere",
                                {{TouchPhase::Began, kOff, false},
                                 {TouchPhase::Moved, kOn, false},
                                 {TouchPhase::Ended, kOn, false}}}),
    testing::CaseName());

// The button covers x 70 to 130 and y 80 to 120, so (125, 115) is still on it near a corner and
// (200, 200) is well off. Sliding off releases it, sliding back presses it again, but a finger
// that began elsewhere never presses it.
TEST_P(ImageButtonTest, ShowsThePressedImageOnlyWhileTheFingerThatBeganOnItIsOnIt) {
    auto button =
        newImageButton(test.runtime.display(), &test.runtime.display().stage(), {"btn_on.png", "btn_off.png", 60, 40});
    button->x = 100;
    button->y = 100;
    std::vector<TouchPhase> seen;
    // Records the phase and returns false, leaving the event unhandled by this listener. The
    // button's own pressed state must still follow the finger.
    button->onTouch = [&](TouchEvent& e) { return seen.push_back(e.phase), false; };
    for (const Step& step : GetParam().steps) {
        test.touch(step.phase, step.at.x, step.at.y);
        EXPECT_EQ(button->isPressed(), step.pressedAfter) << phaseName(step.phase) << " at " << step.at.x;
        // The front hit at the centre is the image now visible, which ties isPressed() to what the
        // player sees.
        auto shown = hitTest(*button, {100, 100});
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(static_cast<Image&>(*shown.front()).path, step.pressedAfter ? "btn_off.png" : "btn_on.png");
    }
    const bool beganOnIt = GetParam().steps.front().pressedAfter;
    // A touch that began on the button keeps reporting to it, even for moves outside its area, so
    // the count equals the number of steps. Otherwise nothing is reported.
    EXPECT_EQ(seen.size(), beganOnIt ? GetParam().steps.size() : 0u);
}

// The backdrop lies under the button and counts touches, so zero means that the button consumed
// the touch as well as the tap.
TEST(ImageButton, ATapReachesItsTapHandlerAndNothingBeneath) {
    testing::TestRuntime test;
    Group& stage = test.runtime.display().stage();
    int beneath = 0, taps = 0;
    auto backdrop = test.runtime.display().newRect(&stage, 160, 240, 320, 480);
    backdrop->touchHandler = [&](TouchEvent&) { return ++beneath, true; };
    auto button = newImageButton(test.runtime.display(), &stage, {"btn_on.png", "btn_off.png", 60, 40});
    button->x = button->y = 100;
    button->tapHandler = [&](TapEvent&) { return ++taps, true; };
    test.tap(100, 100);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(beneath, 0);
}

// The switch starts on, showing frame 0 of its sheet, and frame 1 stands for off. Both ways of
// changing it must update the frame, but onPress is for the user's taps.
TEST(Switch, ATapFlipsItAndReportsTheNewStateWhileSetStateStaysQuiet) {
    testing::TestRuntime test;
    auto sheet = std::make_shared<ImageSheet>(ImageSheet{"switch.png", {{0, 0, 50, 30}, {0, 30, 50, 30}}});
    auto toggle = newSwitch(test.runtime.display(), &test.runtime.display().stage(), {sheet, 0, 1, 50, 30, true});
    toggle->x = toggle->y = 100;
    // Relies on the switch keeping its sheet image as its first child, and reads the frame anew on
    // each call.
    auto frame = [&] { return static_cast<SheetImage&>(*toggle->child(0)).frame; };
    std::vector<bool> pressed;
    toggle->onPress = [&](bool on) { pressed.push_back(on); };
    ASSERT_TRUE(toggle->isOn());
    EXPECT_EQ(frame(), 0);

    test.tap(100, 100);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(frame(), 1);
    test.tap(100, 100);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(pressed, (std::vector<bool>{false, true}));

    toggle->setState(false);
    EXPECT_EQ(frame(), 1);
    // Still the two entries from the taps: setState changed the picture without calling onPress,
    // so code that restores a saved state does not trigger the handler.
    EXPECT_EQ(pressed.size(), 2u);
}

} // namespace
} // namespace engine
