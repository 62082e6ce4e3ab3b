#include "StartedGame.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/support/Audio.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/fake/FakeAudio.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

class TapKeyTest : public ::testing::TestWithParam<std::string> {};

// The key events hold the key, whether it is down, and whether it is a repeat. A second down
// without the repeat mark must not count either, so the held state has to be remembered until the
// key goes up; the press after the release shows that it is cleared.
TEST_P(TapKeyTest, APressTapsOnceHoweverLongItIsHeld) {
    StartedGame started;
    engine::Runtime& runtime = started.test.runtime();
    const std::string key = GetParam();
    runtime.dispatchKey({key, true, false});
    runtime.dispatchKey({key, true, true});
    runtime.dispatchKey({key, true, false}); // a repeat the platform did not mark
    runtime.dispatchKey({key, false, false});
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 1);
    EXPECT_TRUE(started.press(key));
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, TapKeyTest, ::testing::Values("space", "enter"));

// The space key follows the shop tap with no time advanced, so taps must be blocked from the
// moment the shop starts to open.
TEST(DesktopKeysTest, NoTapReachesTheGiantObjectUnderTheShop) {
    StartedGame started;
    started.tap(*started.view().shopBtn());
    started.press("space");
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 0);
}

// The mute state and the saved setting are opposites and have to change together, in both
// directions.
TEST(DesktopKeysTest, MTogglesTheSoundAndTheSavedSetting) {
    StartedGame started;
    Game& game = started.game();
    started.press("m");
    EXPECT_TRUE(game.audio().isMuted());
    EXPECT_FALSE(game.settingsModel().isVolumeOn());
    EXPECT_EQ(started.test.audio->calls.back(), "volume 0");
    started.press("m");
    EXPECT_FALSE(game.audio().isMuted());
    EXPECT_TRUE(game.settingsModel().isVolumeOn());
}

// The panel is opened first and the shop over it, so escape has to undo them in reverse order, one
// layer per press. The advances give each transition time to finish before the next step.
TEST(DesktopKeysTest, EscapeClosesTheShopThenThePanelThenIsTheBackKey) {
    StartedGame started;
    engine::Runtime& runtime = started.test.runtime();
    started.tap(*started.view().gameNetworkBtn());
    started.advance(500);
    started.tap(*started.view().shopBtn());
    started.advance(500);
    ASSERT_NE(runtime.scenes().overlay(), nullptr);

    EXPECT_TRUE(started.press("escape"));
    started.advance(500);
    EXPECT_EQ(runtime.scenes().overlay(), nullptr);
    EXPECT_TRUE(started.view().isShowingMorePanel());

    EXPECT_TRUE(started.press("escape"));
    started.advance(500);
    EXPECT_FALSE(started.view().isShowingMorePanel());

    // Nothing left to close: the back key's rule takes it and the game goes on.
    EXPECT_TRUE(started.press("escape"));
    // A counted tap proves that neither a leftover layer nor the third escape has stopped play.
    started.tapGiantObject();
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 1);
}

class KeysPanelKeyTest : public ::testing::TestWithParam<std::string> {};

// The card is recognised by its close button in the system layer. While it is there, space is kept
// from the game; after the closing key, the same space counts as the first tap, so the closing key
// itself has not tapped.
TEST_P(KeysPanelKeyTest, F1ShowsTheKeysAndTheKeysBeneathWaitTillItCloses) {
    StartedGame started;
    engine::Display& display = started.test.runtime().display();
    started.press("f1");
    const auto close = display.systemLayer().findByName("keys.close");
    ASSERT_NE(close, nullptr);
    started.press("space");
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 0) << "the card is in front";
    started.press(GetParam());
    EXPECT_EQ(display.systemLayer().findByName("keys.close"), nullptr);
    started.press("space");
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 1);
}

INSTANTIATE_TEST_SUITE_P(ClosingKeys, KeysPanelKeyTest, ::testing::Values("f1", "?", "escape", "back"));

TEST(DesktopKeysTest, TheKeysCardClosesWithItsButton) {
    StartedGame started;
    engine::Display& display = started.test.runtime().display();
    started.press("?");
    const auto close = display.systemLayer().findByName("keys.close");
    ASSERT_NE(close, nullptr);
    started.tap(*close);
    EXPECT_EQ(display.systemLayer().findByName("keys.close"), nullptr);
    // Closing by the button must also clear the open state, or this f1 would be taken as a request
    // to close.
    started.press("f1");
    EXPECT_NE(display.systemLayer().findByName("keys.close"), nullptr) << "and opens again";
}

} // namespace
} // namespace vorpido::testing
