// Opening a save against the save format: a first launch writes the whole
// save in one transaction, a save of the build before versions plays on and
// is stamped, another program's file and a newer version's save are never
// written, and the player is told why.
#include "ModelWorld.hpp"
#include "engine/ui/Alerts.hpp"
#include "tests/game/SaveFixtures.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

TEST(SaveFormat, AFirstLaunchWritesTheWholeSaveInOneCommit) {
    ModelWorld world;
    world.startModels();
    EXPECT_EQ(world.game().dbModel().commitCount(), 2u) << "the journal's mode, then the whole save";
    world.quit();
    RawDatabase raw(world.databaseFile());
    EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.text("SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::to_string(saveSchema::tables().size()));
}

TEST(SaveFormat, ASaveOfTheBuildBeforeVersionsPlaysOnAndIsStamped) {
    TemporaryDirectory saved;
    fs::copy_file(fixtureSave("today-save.db"), saved.path() / "data.db");
    ModelWorld world(saved.path());
    world.startModels();
    EXPECT_EQ(world.game().objectModel().getTotalObjectCount(), 150);
    EXPECT_EQ(world.game().itemModel().getItem(3)->level, 1);
    EXPECT_EQ(world.game().statisticModel().getNumber("fingerClick"), 100);
    world.game().objectModel().addObjectCount(10);
    world.quit();
    RawDatabase raw(world.databaseFile());
    EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.number("SELECT totalObject FROM objectTable"), 160.6);
    EXPECT_EQ(raw.text("SELECT first_name || ':' || inviteTime FROM friendTable"), "Ada:1766990000");
    EXPECT_EQ(raw.text("SELECT installed FROM adTable WHERE id = 2"), "1");
    EXPECT_EQ(raw.text("SELECT count(*) FROM itemTable"), "35");
}

struct NeverWritten {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* title;
    double total; // what the game shows
};

class NeverWrittenSave : public ::testing::TestWithParam<NeverWritten> {};

TEST_P(NeverWrittenSave, IsLeftAsItIsAndThePlayerIsTold) {
    TemporaryDirectory saved;
    GetParam().make(saved.path() / "data.db");
    ModelWorld world(saved.path());
    const std::string before = bytesOf(world.databaseFile());
    world.startModels();
    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), GetParam().title);
    EXPECT_EQ(world.game().objectModel().getTotalObjectCount(), GetParam().total);
    world.game().objectModel().addObjectCount(10);
    world.test.advance(6000);
    world.quit();
    EXPECT_TRUE(bytesOf(world.databaseFile()) == before) << "nothing was written over it";
    EXPECT_FALSE(fs::exists(world.databaseFile().string() + "-wal"));
    for (const auto& entry : fs::directory_iterator(world.test.dataDir()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << "it was not moved";
}

INSTANTIATE_TEST_SUITE_P(
    Files, NeverWrittenSave,
    ::testing::Values(NeverWritten{"AnotherProgramsFile",
                                   [](const fs::path& f) {
                                       RawDatabase(f).run(
                                           "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')");
                                   },
                                   "Not a Vorpido save", 0},
                      NeverWritten{"ANewerVersionsSave",
                                   [](const fs::path& f) {
                                       fs::copy_file(fixtureSave("today-export.db"), f);
                                       RawDatabase(f).run("PRAGMA journal_mode = DELETE; PRAGMA user_version = 2");
                                   },
                                   "Saved game from a newer version", 150}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
