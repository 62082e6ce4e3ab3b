// --export-save and --import-save of the built game: a save moves between
// data directories with everything in it, the save it replaces is kept as a
// backup, and a file that is not a saved game changes nothing.
#include "tests/e2e/save/SaveTools.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

// Thirty quick taps earn 50 food, which buys the first level of item 3.
const std::string kPlayAndBuy = "advance 500\n" + repeated("tap giantObject\nadvance 50", 30) +
                                "tap shopBtn\nadvance 300\ntap shop.row.3\ntap shop.close\nadvance 300\n" +
                                repeated("tap giantObject", 25) + "advance 6000\nsuspend\nresume\nexit\n";

TEST(SaveTransfer, ExportThenImportOnAFreshDirectoryKeepsEverything) {
    Player from, to;
    ASSERT_EQ(from.play(kPlayAndBuy).status, 0);
    TemporaryDirectory scratch;
    const fs::path exported = scratch.path() / "my save.db";

    const ToolRun exporting = runTool(from.dataDir(), "--export-save", exported, scratch.path());
    ASSERT_EQ(exporting.status, 0) << exporting.err;
    EXPECT_EQ(exporting.out, "Saved game exported to " + exported.string() + "\n");
    const ToolRun importing = runTool(to.dataDir(), "--import-save", exported, scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    EXPECT_NE(importing.out.find("Saved game imported from " + exported.string()), std::string::npos);

    EXPECT_EQ(contentOf(to.dataDir() / "data.db"), contentOf(from.dataDir() / "data.db"));
    EXPECT_EQ(RawDatabase(to.dataDir() / "data.db").text("SELECT level FROM itemTable WHERE id = 3"), "1");
    const auto state = to.play("state\n").states();
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0]["levels"]["3"], 1);
    EXPECT_EQ(state[0]["total"],
              std::floor(RawDatabase(from.dataDir() / "data.db").number("SELECT totalObject FROM objectTable")));
}

TEST(SaveTransfer, ImportKeepsTheSaveItReplacesAsABackup) {
    Player from, to;
    ASSERT_EQ(from.play(kPlayAndBuy).status, 0);
    ASSERT_EQ(to.play("advance 500\n" + repeated("tap giantObject", 7) + "exit\n").status, 0);
    const std::string replaced = contentOf(to.dataDir() / "data.db");
    TemporaryDirectory scratch;
    ASSERT_EQ(runTool(from.dataDir(), "--export-save", scratch.path() / "x.db", scratch.path()).status, 0);

    const ToolRun importing = runTool(to.dataDir(), "--import-save", scratch.path() / "x.db", scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(to.dataDir() / "backups")) backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(importing.out.find(backups[0].string()), std::string::npos) << "says where the old save went";
    fs::copy_file(backups[0], scratch.path() / "data.db");
    EXPECT_EQ(contentOf(scratch.path() / "data.db"), replaced);
    EXPECT_EQ(contentOf(to.dataDir() / "data.db"), contentOf(from.dataDir() / "data.db"));
}

// A good export, changed by hand before it is imported.
std::function<void(const fs::path&)> exportEditedBy(const std::string& sql) {
    return [sql](const fs::path& f) {
        fs::copy_file(fixtureSave("today-export.db"), f);
        RawDatabase(f).run(sql);
    };
}

TEST(SaveTransfer, AFileThatIsNotASavedGameIsRefusedAndNothingChanges) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a text file", [](const fs::path& f) { std::ofstream(f) << "my notes\n"; }},
        {"an empty file", [](const fs::path& f) { std::ofstream{f}; }},
        {"another database", [](const fs::path& f) { RawDatabase(f).run("CREATE TABLE objectTable (id INTEGER)"); }},
        {"another program's database", [](const fs::path& f) { RawDatabase(f).run("CREATE TABLE notes (t TEXT)"); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"nothing", [](const fs::path&) {}},
        {"a newer version's save", exportEditedBy("PRAGMA user_version = 2")},
        {"a total that is a text", exportEditedBy("UPDATE objectTable SET totalObject = 'lots'")},
        {"a negative level", exportEditedBy("UPDATE itemTable SET level = -3 WHERE id = 4")},
        {"a fractional level", exportEditedBy("UPDATE itemTable SET level = 2.5 WHERE id = 4")},
        {"settings that are no record", exportEditedBy("UPDATE settingsTable SET settings = '[1, 2'")},
        {"a statistic that is a text", exportEditedBy("UPDATE statisticTable SET fingerClick = 'x'")},
        {"an item without an id", exportEditedBy("ALTER TABLE itemTable RENAME TO old; CREATE TABLE itemTable "
                                                 "(name STRING, level INTEGER); DROP TABLE old")},
        {"a view for the ledger", exportEditedBy("DROP TABLE objectTable; CREATE VIEW objectTable AS SELECT 1 AS id, "
                                                 "1e18 AS totalObject")},
        {"two ledger rows of one id",
         exportEditedBy("DROP TABLE objectTable; CREATE TABLE objectTable (id INTEGER, totalObject INTEGER); "
                        "INSERT INTO objectTable VALUES (1, 5), (1, 6)")},
    };
    Player to;
    ASSERT_EQ(to.play("advance 500\n" + repeated("tap giantObject", 7) + "exit\n").status, 0);
    const std::string before = bytesOf(to.dataDir() / "data.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory scratch;
        const fs::path bad = scratch.path() / "bad.db";
        c.make(bad);
        const ToolRun importing = runTool(to.dataDir(), "--import-save", bad, scratch.path());
        EXPECT_EQ(importing.status, 1);
        EXPECT_NE(importing.err.find("is not a saved game"), std::string::npos) << importing.err;
        EXPECT_EQ(std::count(importing.err.begin(), importing.err.end(), '\n'), 1) << importing.err;
        EXPECT_EQ(bytesOf(to.dataDir() / "data.db"), before);
        EXPECT_FALSE(fs::exists(to.dataDir() / "backups"));
    }
}

// Export writes a new file or replaces an earlier export, nothing else; a
// write that fails says so and ends with a failure status.
TEST(SaveTransfer, ExportWritesOnlyANewFileOrOverAnEarlierSave) {
    Player from;
    ASSERT_EQ(from.play(kPlayAndBuy).status, 0);
    TemporaryDirectory scratch;
    const fs::path notes = scratch.path() / "notes.txt", earlier = scratch.path() / "earlier.db";
    std::ofstream(notes) << "my notes\n";
    fs::copy_file(fixtureSave("today-export.db"), earlier);
    fs::create_symlink(notes, scratch.path() / "link.db");
    fs::create_directory(scratch.path() / "folder");
    mkfifo((scratch.path() / "fifo").c_str(), 0644);
    struct Case {
        const char* name;
        fs::path target;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"an unrelated file", notes, 1, "is not a Vorpido saved game; name a new file"},
        {"a link to one", scratch.path() / "link.db", 1, "is not a regular file; name a new file"},
        {"a folder", scratch.path() / "folder", 1, "is not a regular file"},
        // A FIFO stands in for a device such as /dev/full, which a root run
        // would otherwise risk replacing.
        {"a FIFO", scratch.path() / "fifo", 1, "is not a regular file"},
        {"a missing folder", scratch.path() / "missing" / "x.db", 1, "cannot create a file in"},
        {"an earlier export", earlier, 0, ""},
        {"a new file", scratch.path() / "new.db", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun exporting = runTool(from.dataDir(), "--export-save", c.target, scratch.path());
        EXPECT_EQ(exporting.status, c.status) << exporting.err;
        EXPECT_NE(exporting.err.find(c.said), std::string::npos) << exporting.err;
        EXPECT_EQ(std::count(exporting.err.begin(), exporting.err.end(), '\n'), c.status) << exporting.err;
        if (c.status == 0) {
            EXPECT_EQ(contentOf(c.target), contentOf(from.dataDir() / "data.db"));
        }
    }
    EXPECT_EQ(bytesOf(notes), "my notes\n");
    EXPECT_TRUE(fs::is_fifo(scratch.path() / "fifo")) << "the FIFO is still a FIFO";
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path() << " left behind";
}

// A backup killed half-way leaves its temporary file; the next start removes it.
TEST(SaveTransfer, AStartRemovesWhatKilledBackupsLeft) {
    Player player;
    ASSERT_EQ(player.play("advance 500\nexit\n").status, 0);
    const fs::path backups = player.dataDir() / "backups";
    fs::create_directories(backups);
    const char* leftovers[] = {"data-20231114-120100-v1.0.db.tmp", "data-000004-20231114-120100-v1.0.db.tmp-Xy12ab"};
    for (const char* name : leftovers) std::ofstream(backups / name) << "half a copy";
    std::ofstream(backups / "my notes.txt") << "mine";
    ASSERT_EQ(player.play("advance 500\nexit\n").status, 0);
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(backups / name)) << name;
    EXPECT_TRUE(fs::exists(backups / "my notes.txt"));
}

TEST(SaveTransfer, ExportingWithoutASaveSaysSo) {
    TemporaryDirectory scratch;
    // Nothing creates the directory "empty", so the tool is pointed at a path that does not exist.
    // Its failure must not leave an export file either.
    const ToolRun exporting =
        runTool(scratch.path() / "empty", "--export-save", scratch.path() / "x.db", scratch.path());
    EXPECT_EQ(exporting.status, 1);
    EXPECT_EQ(exporting.err, "vorpido: there is no saved game in " + (scratch.path() / "empty").string() + "\n");
    EXPECT_FALSE(fs::exists(scratch.path() / "x.db"));
}

} // namespace
} // namespace vorpido::testing
