#include "engine/services/fake/FakeAnalytics.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/support/I18n.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

TEST(StartUpTest, EntersTheGameSceneWithTheModelsReady) {
    StartedGame started;
    engine::Scenes& scenes = started.test.runtime().scenes();
    ASSERT_NE(scenes.current(), nullptr);
    EXPECT_EQ(scenes.current()->name(), "gameController");
    EXPECT_EQ(started.game().i18n().getLanguage(), "en");
    EXPECT_TRUE(std::filesystem::exists(started.test.dataDir() / "data.db"));
    EXPECT_EQ(started.game().settingsModel().getRunCount(), 1) << "the start event counts";
}

TEST(StartUpTest, TheBackKeyIsHandledAndOtherKeysAreNot) {
    StartedGame started;
    EXPECT_TRUE(started.press("back"));
    EXPECT_FALSE(started.press("x"));
}

TEST(StartUpTest, TheSimulatorStartsNoAnalytics) {
    TestGameOptions device;
    device.adjustDevice = [](engine::DeviceProfile& profile) { profile.isSimulator = true; };
    StartedGame simulator(device);
    EXPECT_TRUE(simulator.test.analytics->calls.empty());

    StartedGame phone;
    ASSERT_FALSE(phone.test.analytics->calls.empty());
    EXPECT_EQ(phone.test.analytics->calls.front(), "analytics start usage");
}

} // namespace
} // namespace vorpido::testing
