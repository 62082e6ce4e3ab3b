#include "engine/services/fake/FakeAnalytics.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/saveSchema.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/support/I18n.hpp"
#include "tests/game/RawDatabase.hpp"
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

// Every start-up module and the start event write before the first frame; a
// first launch sends all of it to the file in one commit.
TEST(StartUpTest, AFirstLaunchReachesTheFileInOneCommitAtTheFirstFrame) {
    StartedGame started;
    const DbModel& db = started.game().dbModel();
    EXPECT_EQ(db.commitCount(), 1u) << "only the journal's mode before the first frame";
    RawDatabase before(db.file());
    EXPECT_EQ(before.text("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "0");

    started.advance(1000.0 / 60); // one frame
    EXPECT_EQ(db.commitCount(), 2u) << "the journal's mode, then everything the start wrote";
    RawDatabase after(db.file());
    EXPECT_EQ(after.text("SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::to_string(saveSchema::tables().size()));
    EXPECT_EQ(after.text("SELECT json_extract(settings, '$.runCount') FROM settingsTable"), "1");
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
    // Calling front() on an empty list is undefined, so the test stops here if the phone made no
    // analytics call.
    ASSERT_FALSE(phone.test.analytics->calls.empty());
    EXPECT_EQ(phone.test.analytics->calls.front(), "analytics start usage");
}

} // namespace
} // namespace vorpido::testing
