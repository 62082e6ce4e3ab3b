// A save that cannot be written or reached is never replaced by a new game:
// the player is told once, the game plays on showing what the file holds, and
// it saves again as soon as it can. Values no sum can use read as 0.
#include "ModelWorld.hpp"
#include "SmallDisk.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

// Puts a known save in place, makes it impossible to write, plays on, removes the obstacle and
// checks that file and memory agree again. The SaveTrouble tests share fixed numbers: makeSave
// lays down the starting values, playAWhile adds to them, and expectMerged expects the sums, so
// changing one means changing the others. The obstacles are a lock, a full disk, a read-only
// folder, a non-file in the save's place and triggers. The last tests feed in stored values that
// cannot be used and check what is read in their place. The half in this total shows whether the
// fraction survives while the game displays whole numbers.
constexpr double kSavedTotal = 1234.5;

// A played game on disk: a total, five cursors, taps and nine starts.
void makeSave(const fs::path& dir) {
    ModelWorld first;
    first.startModels();
    first.quit();
    // Written only after the quit, so that the models of this first run cannot save their own
    // values over these.
    RawDatabase(first.databaseFile())
        .run("UPDATE objectTable SET totalObject = 1234.5; UPDATE itemTable SET level = 5 WHERE id = 3; "
             "UPDATE statisticTable SET fingerClick = 77; "
             "UPDATE settingsTable SET settings = json_set(settings, '$.runCount', 9)");
    // copy_file throws if the target exists, so the folder must not hold a data.db yet.
    fs::copy_file(first.databaseFile(), dir / "data.db");
}

struct Saved {
    double total, fingerClick, runCount, cursors;
};

Saved readSave(const fs::path& file) {
    RawDatabase raw(file);
    // The values fill the struct by position and must keep the order of its fields.
    return {raw.number("SELECT totalObject FROM objectTable"), raw.number("SELECT fingerClick FROM statisticTable"),
            raw.number("SELECT json_extract(settings, '$.runCount') FROM settingsTable"),
            raw.number("SELECT level FROM itemTable WHERE id = 3")};
}

std::vector<std::string> keptAside(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("unreadable") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

class SaveTrouble : public ::testing::Test {
protected:
    Game& game() { return world.game(); }
    engine::Alerts& alerts() { return game().runtime.alerts(); }
    double total() { return game().objectModel().getTotalObjectCount(); }
    // The body runs once all members exist, so trace can be used although it is declared after
    // world. It is attached before the models start, because some failures are reported during the
    // start.
    SaveTrouble() { world.game().runtime.trace().setOutput(&trace); }
    // The one alert: it says why and where, and pressing it leaves no other.
    void expectToldOnce(const std::string& why) {
        ASSERT_TRUE(alerts().isShowing());
        EXPECT_EQ(alerts().frontTitle(), "Progress cannot be saved");
        EXPECT_NE(trace.str().find(why), std::string::npos) << trace.str();
        EXPECT_NE(trace.str().find(world.databaseFile().string()), std::string::npos) << trace.str();
        // Had later failures queued alerts of their own, the next one would come up after this
        // press.
        alerts().press(1);
        EXPECT_FALSE(alerts().isShowing()) << "one alert, not one per failure";
    }
    void playAWhile() {
        game().objectModel().addObjectCount(10);
        game().statisticModel().addNumber("fingerClick", 3);
        game().settingsModel().toggleVolume();
        // Long enough for two save ticks, both of which fail while the obstacle is in place.
        world.test.advance(10000);
        EXPECT_FALSE(alerts().isShowing()) << "failing saves tell the player only once";
        // The first and the last occurrence are at the same position, so the message was traced no
        // more than once.
        EXPECT_EQ(trace.str().find("Progress cannot be saved"), trace.str().rfind("Progress cannot be saved"));
    }
    // What the session gathered went on top of the save, nothing was lost.
    void expectMerged() {
        const Saved saved = readSave(world.databaseFile());
        // The 10 must be added to what the file held: a save that wrote only the session's amount
        // would leave 10. In play the same 1244.5 shows as 1244.
        EXPECT_EQ(saved.total, kSavedTotal + 10);
        EXPECT_EQ(saved.fingerClick, 77 + 3);
        EXPECT_EQ(saved.runCount, 9);
        EXPECT_EQ(saved.cursors, 5);
        EXPECT_EQ(total(), 1244);
        EXPECT_FALSE(game().settingsModel().isVolumeOn());
        EXPECT_EQ(game().itemModel().getTotalCursor(), 5);
        EXPECT_TRUE(keptAside(world.test.dataDir()).empty());
    }

    // The save on a disk of its own; false where the machine cannot mount one.
    bool saveOnASmallDisk() {
        disk = SmallDisk::mount(world.test.dataDir(), 256);
        // The save is made after mounting so that it lies on the small disk itself.
        if (disk) makeSave(world.test.dataDir());
        return disk != nullptr;
    }

    ModelWorld world;
    std::ostringstream trace;
    std::unique_ptr<SmallDisk> disk;
};

TEST_F(SaveTrouble, ALockedSaveIsShownKeptAndSavedOnceTheLockGoes) {
    makeSave(world.test.dataDir());
    auto holder = std::make_unique<RawDatabase>(world.databaseFile());
    // In exclusive mode SQLite keeps its lock after the statement ends. The update changes no
    // value, but as a write it is enough to take that lock.
    holder->run("PRAGMA locking_mode = EXCLUSIVE; UPDATE objectTable SET id = id");

    world.startModels();
    expectToldOnce("another program is using it");
    EXPECT_EQ(total(), 1234) << "the file's progress, never 0";
    EXPECT_EQ(game().itemModel().getTotalCursor(), 5);
    playAWhile();
    // Asked through the lock holder, because another connection would be shut out.
    EXPECT_EQ(holder->number("SELECT totalObject FROM objectTable"), kSavedTotal);

    // Destroying the holder closes its connection and frees the lock. One tick later the save must
    // go through without a restart.
    holder.reset();
    world.test.advance(5000);
    expectMerged();
}

TEST_F(SaveTrouble, AFullDiskAtStartKeepsTheSaveAndSavesOnceThereIsRoom) {
    if (!saveOnASmallDisk()) GTEST_SKIP() << "this machine cannot mount a small disk";
    // The disk is filled before the models start, so the very first attempt to write fails.
    disk->fill();

    world.startModels();
    expectToldOnce("the disk is full");
    EXPECT_EQ(total(), 1234);
    playAWhile();

    disk->empty();
    world.test.advance(5000);
    expectMerged();
}

TEST_F(SaveTrouble, ADiskThatFillsDuringPlayKeepsTheUnsavedProgressForLater) {
    if (!saveOnASmallDisk()) GTEST_SKIP() << "this machine cannot mount a small disk";
    world.startModels();
    // Lets one save succeed first, so the trouble begins in the middle of a healthy session.
    world.test.advance(5000);
    disk->fill();
    // The same amounts as in playAWhile, entered by hand because that helper expects the player to
    // have been told already. Here the first failing tick raises the alert.
    game().objectModel().addObjectCount(10);
    game().statisticModel().addNumber("fingerClick", 3);
    world.test.advance(5000);
    expectToldOnce("the disk is full");
    // Toggled after the alert was dismissed: a settings change that cannot be stored must not
    // bring up a second one.
    game().settingsModel().toggleVolume();
    world.test.advance(10000);
    EXPECT_FALSE(alerts().isShowing());

    disk->empty();
    world.test.advance(5000);
    expectMerged();
}

TEST_F(SaveTrouble, AReadOnlyFolderShowsTheSaveAndChangesNothing) {
    if (!saveOnASmallDisk()) GTEST_SKIP() << "this machine cannot mount a small disk";
    disk->readOnly(true);

    world.startModels();
    expectToldOnce("its folder or file cannot be written");
    EXPECT_EQ(total(), 1234);
    playAWhile();

    // The folder becomes writable under the running game, and the next tick has to notice that.
    disk->readOnly(false);
    world.test.advance(5000);
    expectMerged();
}

// Something other than a file in the save's place is left alone.
TEST(OddSavePlace, IsNeitherOpenedNorReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& save)> make;
        std::function<void(const fs::path& save)> expectUntouched;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& save) { fs::create_directory(save); },
         [](const fs::path& save) { EXPECT_TRUE(fs::is_directory(save)); }},
        {"a dangling link",
         [](const fs::path& save) { fs::create_symlink(save.parent_path() / "elsewhere" / "x.db", save); },
         [](const fs::path& save) {
             EXPECT_TRUE(fs::is_symlink(save));
             // Opening a database through the link could create a new one at its target, so the
             // missing folder there is checked as well.
             EXPECT_FALSE(fs::exists(save.parent_path() / "elsewhere")) << "no database made where it points";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelWorld world;
        // The odd entry has to be in place before the start, when the game first looks for its
        // save.
        c.make(world.databaseFile());
        world.startModels();
        EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Progress cannot be saved");
        world.game().objectModel().addObjectCount(5);
        world.test.advance(10000);
        EXPECT_EQ(world.game().objectModel().getTotalObjectCount(), 5) << "the game plays on";
        world.quit();
        c.expectUntouched(world.databaseFile());
        EXPECT_TRUE(keptAside(world.test.dataDir()).empty());
    }
}

TEST(RefusingSave, ATriggerThatRefusesUpdatesIsToldOnceAndTheFileKeepsItsTotal) {
    // ABORT makes the update fail with an error. IGNORE skips the row and lets the statement
    // succeed, so the loss shows only in the row keeping its old value. Both must count as a save
    // that failed.
    for (const char* refusal : {"SELECT RAISE(ABORT, 'no')", "SELECT RAISE(IGNORE)"}) {
        SCOPED_TRACE(refusal);
        ModelWorld world;
        makeSave(world.test.dataDir());
        RawDatabase(world.databaseFile())
            .run(std::string("CREATE TRIGGER refuse BEFORE UPDATE ON objectTable BEGIN ") + refusal + "; END");
        world.startModels();
        // The trigger does not disturb the start. The first tick with something to save brings the
        // alert.
        EXPECT_FALSE(world.game().runtime.alerts().isShowing());
        world.game().objectModel().addObjectCount(10);
        world.test.advance(5000);
        EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Progress cannot be saved");
        world.game().runtime.alerts().press(1);
        world.test.advance(10000);
        EXPECT_FALSE(world.game().runtime.alerts().isShowing());
        EXPECT_EQ(world.game().objectModel().getTotalObjectCount(), 1244) << "the unsaved part is kept in play";
        EXPECT_EQ(RawDatabase(world.databaseFile()).number("SELECT totalObject FROM objectTable"), kSavedTotal);
    }
}

// A total that no sum can use reads as 0 and is written back as the number 0.
TEST(UnusableTotal, ReadsAsZeroAndIsWrittenBack) {
    // SQLite reads 9e999 as infinity, as the number is too large for a double.
    for (const char* stored : {"NULL", "9e999", "-9e999"}) {
        SCOPED_TRACE(stored);
        ModelWorld world;
        makeSave(world.test.dataDir());
        RawDatabase(world.databaseFile()).run(std::string("UPDATE objectTable SET totalObject = ") + stored);
        world.startModels();
        EXPECT_EQ(world.game().objectModel().getTotalObjectCount(), 0);
        // Checked before any time passes, so the correction comes from the start and not from a
        // later tick.
        EXPECT_EQ(RawDatabase(world.databaseFile()).text("SELECT totalObject FROM objectTable"), "0");
        world.game().objectModel().addObjectCount(7);
        world.test.advance(5000);
        EXPECT_EQ(RawDatabase(world.databaseFile()).number("SELECT totalObject FROM objectTable"), 7);
    }
}

TEST(UnusableNumbers, ElsewhereReadAsTheirFallbackSoNothingBecomesNaN) {
    ModelWorld world;
    makeSave(world.test.dataDir());
    RawDatabase(world.databaseFile())
        .run("UPDATE itemTable SET baseEffect = 9e999, level = 2 WHERE id = 5; "
             "UPDATE itemTable SET basePrice = 9e999 WHERE id = 1000; "
             "UPDATE statisticTable SET fingerClick = -9e999; "
             "UPDATE settingsTable SET settings = json_set(settings, '$.countdownValue', 9e999)");
    world.startModels();
    Game& game = world.game();
    // The five cursors give 5 x 0.1. Item 5 has two levels, so its infinite effect would have made
    // the whole sum infinite.
    EXPECT_EQ(game.itemModel().getOpsEffect(), 0.5) << "five cursors count, the endless effect does not";
    EXPECT_EQ(game.statisticModel().getNumber("fingerClick"), 0);
    EXPECT_EQ(game.settingsModel().getCountdownValue(), 300);
    // An infinite total would swallow every later amount, and NaN would spread to each sum it
    // enters. Both are dropped, which leaves the total and the file as they were.
    game.objectModel().addObjectCount(std::numeric_limits<double>::infinity());
    game.objectModel().addObjectCount(std::numeric_limits<double>::quiet_NaN());
    world.test.advance(5000);
    EXPECT_EQ(game.objectModel().getTotalObjectCount(), 1234);
    EXPECT_EQ(RawDatabase(world.databaseFile()).number("SELECT totalObject FROM objectTable"), kSavedTotal);
}

TEST(DeepSettingsRow, FallsBackToTheSeedInsteadOfStoppingEveryStart) {
    ModelWorld first;
    first.startModels();
    first.quit();
    // The brackets are balanced, so the text is well formed and only its depth makes it unusable.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    RawDatabase(first.databaseFile())
        .run("UPDATE settingsTable SET settings = '{\"runCount\": 4, \"x\": " + deep + "}'");
    ModelWorld second(first.test.dataDir());
    second.startModels();
    // The row is given up as a whole: even the readable runCount of 4 is not taken over.
    EXPECT_EQ(second.game().settingsModel().getRunCount(), 0);
    EXPECT_TRUE(second.game().settingsModel().isVolumeOn());
    second.game().settingsModel().increaseRunCount();
    // Counting from 0 stores 1, and json_extract can read it, so the deep text has been replaced
    // by a usable row.
    EXPECT_EQ(RawDatabase(second.databaseFile())
                  .number("SELECT json_extract(settings, '$.runCount')"
                          " FROM settingsTable"),
              1);
}

} // namespace
} // namespace vorpido::testing
