#include "engine/backend/sdl/KeyNames.hpp"
#include "engine/backend/sdl/MouseFinger.hpp"
#include "engine/backend/sdl/WindowShortcuts.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct KeyCase {
    SDL_Keycode key;
    std::string name;
};

class KeyNamesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNamesTest, GiveTheEngineName) { EXPECT_EQ(keyNameFor(GetParam().key), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(Keys, KeyNamesTest,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, "escape"}, KeyCase{SDLK_RETURN, "enter"},
                                           KeyCase{SDLK_KP_ENTER, "enter"}, KeyCase{SDLK_SPACE, "space"},
                                           KeyCase{SDLK_m, "m"}, KeyCase{SDLK_F11, "f11"},
                                           KeyCase{SDLK_LSHIFT, "left shift"}));

struct ShortcutCase {
    std::string name;
    SDL_Keycode key;
    Uint16 mod;
    WindowShortcut shortcut;
};

class WindowShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(WindowShortcutTest, BelongToTheWindowOnlyWithTheirModifier) {
    SDL_Keysym key{};
    key.sym = GetParam().key;
    key.mod = GetParam().mod;
    EXPECT_EQ(windowShortcutFor(key), GetParam().shortcut);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowShortcutTest,
    ::testing::Values(ShortcutCase{"f11", SDLK_F11, KMOD_NONE, WindowShortcut::ToggleFullscreen},
                      ShortcutCase{"altEnter", SDLK_RETURN, KMOD_LALT, WindowShortcut::ToggleFullscreen},
                      ShortcutCase{"altKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, WindowShortcut::ToggleFullscreen},
                      ShortcutCase{"enterTaps", SDLK_RETURN, KMOD_NONE, WindowShortcut::None},
                      ShortcutCase{"ctrlQ", SDLK_q, KMOD_LCTRL, WindowShortcut::Quit},
                      ShortcutCase{"rightCtrlQ", SDLK_q, KMOD_RCTRL | KMOD_NUM, WindowShortcut::Quit},
                      ShortcutCase{"qAlone", SDLK_q, KMOD_NONE, WindowShortcut::None},
                      ShortcutCase{"ctrlM", SDLK_m, KMOD_LCTRL, WindowShortcut::None}),
    [](const auto& info) { return info.param.name; });

TEST(CanvasMappingTest, LetterboxGapsLieOutsideTheCanvas) {
    // A tall phone around a 320 x 480 canvas: scale 2, 44 units of gap above and below.
    const DisplayGeometry tall{320, 480, 640, 1136};
    // The canvas fills 480 * 2 = 960 of the 1136 pixel rows, which leaves 88 above it: row 88 maps
    // to y 0 and row 88 + 960 = 1048 to y 480.
    const Point top = devicePixelToCanvas(tall, 0, 88);
    EXPECT_DOUBLE_EQ(top.x, 0);
    EXPECT_DOUBLE_EQ(top.y, 0);
    const Point bottom = devicePixelToCanvas(tall, 640, 1048);
    EXPECT_DOUBLE_EQ(bottom.x, 320);
    EXPECT_DOUBLE_EQ(bottom.y, 480);
    // Row 0 is 88 pixels above the canvas, so y comes out negative and is not clamped to the edge.
    EXPECT_LT(devicePixelToCanvas(tall, 0, 0).y, 0);
}

TEST(MouseFingerTest, APressReleaseIsOneTouch) {
    MouseFinger mouse;
    const auto began = mouse.press({10, 20}, 1000);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, TouchPhase::Began);
    EXPECT_EQ(mouse.move({15, 25})->phase, TouchPhase::Moved);
    const auto ended = mouse.release({-40, 900}); // let go outside the window
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, TouchPhase::Ended);
    EXPECT_EQ(ended->y, 900);
    EXPECT_FALSE(mouse.move({1, 1})) << "hovering is no touch";
}

TEST(MouseFingerTest, TheClickThatFocusesTheWindowIsNoTouch) {
    MouseFinger mouse;
    mouse.focusGained(5000);
    // The limit is inclusive: a press exactly kFocusClickMs after focus is swallowed, and its
    // release then yields nothing either.
    EXPECT_FALSE(mouse.press({10, 20}, 5000 + MouseFinger::kFocusClickMs));
    EXPECT_FALSE(mouse.release({10, 20}));
    EXPECT_TRUE(mouse.press({10, 20}, 5400)) << "the next click counts";
}

TEST(MouseFingerTest, APressLongAfterFocusCounts) {
    MouseFinger mouse;
    mouse.focusGained(5000);
    EXPECT_TRUE(mouse.press({10, 20}, 5000 + MouseFinger::kFocusClickMs + 1));
}

TEST(MouseFingerTest, LosingFocusCancelsAHeldTouchWhereItLastWas) {
    MouseFinger mouse;
    mouse.press({10, 20}, 1000);
    mouse.move({30, 40});
    // The cancel call takes no position, so the touch reports the last one seen, x 30 from the
    // move and not 10 from the press.
    const auto cancelled = mouse.focusLost();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->phase, TouchPhase::Cancelled);
    EXPECT_EQ(cancelled->x, 30);
    EXPECT_FALSE(mouse.release({30, 40}));
    EXPECT_FALSE(mouse.focusLost());
}

} // namespace
} // namespace engine
