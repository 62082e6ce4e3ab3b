#include "StartedGame.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/support/Audio.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

class TapKeyTest : public ::testing::TestWithParam<std::string> {};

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

TEST(DesktopKeysTest, NoTapReachesTheGiantObjectUnderTheShop) {
    StartedGame started;
    started.tap(*started.view().shopBtn);
    started.press("space");
    EXPECT_EQ(started.game().statisticModel().getNumber("fingerClick"), 0);
}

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

} // namespace
} // namespace vorpido::testing
