// --import-save of the built game takes only what the save format holds from
// a file, reads it through SQLite, keeps the backup it makes, and brings in
// saves of the build before the format had a version.
#include "tests/e2e/save/SaveTools.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

const std::string kTapAndSave = "advance 500\n" + repeated("tap giantObject", 20) + "advance 6000\nstate\nexit\n";

std::string schemaOf(const fs::path& save) {
    return RawDatabase(save).text("SELECT group_concat(m.type || ' ' || m.name || '.' || p.name, ', ') FROM "
                                  "sqlite_master m LEFT JOIN pragma_table_info(m.name) p ORDER BY m.name, p.cid");
}

TEST(SaveImport, BringsOnlyTheGamesTablesAndColumns) {
    TemporaryDirectory scratch;
    const fs::path clean = scratch.path() / "clean.db", rigged = scratch.path() / "rigged.db";
    Player reference;
    ASSERT_EQ(runTool(reference.dataDir(), "--import-save", fixtureSave("today-export.db"), scratch.path()).status, 0);
    fs::copy_file(fixtureSave("today-export.db"), rigged);
    RawDatabase(rigged).run(
        "CREATE TRIGGER rich AFTER UPDATE ON objectTable BEGIN UPDATE objectTable SET totalObject = 1e18; "
        "UPDATE itemTable SET level = 999; END;"
        "CREATE TRIGGER quiet BEFORE UPDATE ON statisticTable BEGIN SELECT RAISE(ABORT, 'no'); END;"
        "CREATE VIEW richer AS SELECT * FROM objectTable;"
        "CREATE TABLE extra (x TEXT); INSERT INTO extra VALUES ('kept?');"
        "ALTER TABLE itemTable ADD COLUMN secret TEXT DEFAULT 'kept?';");

    Player to;
    const ToolRun importing = runTool(to.dataDir(), "--import-save", rigged, scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    EXPECT_EQ(schemaOf(to.dataDir() / "data.db"), schemaOf(reference.dataDir() / "data.db"));
    EXPECT_EQ(contentOf(to.dataDir() / "data.db"), contentOf(fixtureCopy("today-export.db", scratch.path())));

    const auto states = to.play(kTapAndSave).states();
    ASSERT_EQ(states.size(), 1u);
    const double saved = to.savedNumber("SELECT totalObject FROM objectTable");
    EXPECT_LT(saved, 1000) << "no trigger of the file ran";
    EXPECT_EQ(to.savedNumber("SELECT max(level) FROM itemTable"), 1);
    EXPECT_GT(to.savedNumber("SELECT fingerClick FROM statisticTable"), 100) << "the statistics were saved";
}

// A save whose last commits are still in its write-ahead log, as a running or
// killed game leaves it, is imported with them.
TEST(SaveImport, ReadsWhatTheJournalBesideTheFileHolds) {
    TemporaryDirectory scratch;
    const fs::path source = scratch.path() / "live.db";
    fs::copy_file(fixtureSave("today-export.db"), source);
    RawDatabase writer(source);
    writer.run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
               "UPDATE objectTable SET totalObject = 4242.5; UPDATE itemTable SET level = 7 WHERE id = 5");
    ASSERT_TRUE(fs::exists(source.string() + "-wal"));

    Player to;
    const ToolRun importing = runTool(to.dataDir(), "--import-save", source, scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    EXPECT_EQ(to.savedNumber("SELECT totalObject FROM objectTable"), 4242.5);
    EXPECT_EQ(to.savedNumber("SELECT level FROM itemTable WHERE id = 5"), 7);
}

// Backups dated after today (a clock that was wrong once) neither push out
// the one an import makes nor keep their places for ever.
TEST(SaveImport, KeepsTheBackupItMakesWhateverTheOthersAreDated) {
    TemporaryDirectory scratch;
    Player to;
    ASSERT_EQ(to.play(kTapAndSave).status, 0);
    fs::create_directories(to.dataDir() / "backups");
    for (const char* future : {"20991227", "20991228", "20991229", "20991230", "20991231"})
        fs::copy_file(fixtureSave("today-export.db"),
                      to.dataDir() / "backups" / ("data-" + std::string(future) + "-120000-v1.0.db"));
    const std::string replaced = contentOf(to.dataDir() / "data.db");

    for (int import = 0; import < 6; ++import) {
        SCOPED_TRACE(import);
        const ToolRun importing =
            runTool(to.dataDir(), "--import-save", fixtureSave("today-export.db"), scratch.path());
        ASSERT_EQ(importing.status, 0) << importing.err;
        const std::string marker = "the previous one was kept as ";
        const auto at = importing.out.find(marker);
        ASSERT_NE(at, std::string::npos) << importing.out;
        const fs::path kept = importing.out.substr(at + marker.size(), importing.out.size() - at - marker.size() - 1);
        ASSERT_TRUE(fs::exists(kept)) << kept;
        if (import == 0) {
            EXPECT_EQ(contentOf(kept), replaced);
        }
    }
    std::size_t future = 0, count = 0;
    for (const auto& entry : fs::directory_iterator(to.dataDir() / "backups")) {
        ++count;
        future += entry.path().filename().string().find("-2099") != std::string::npos;
    }
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(future, 0u) << "the future-dated ones made way for newer ones";
}

TEST(SaveImport, AnExportOfTheBuildBeforeVersionsImportsWithEverythingInIt) {
    TemporaryDirectory scratch;
    Player to;
    const ToolRun importing = runTool(to.dataDir(), "--import-save", fixtureSave("today-export.db"), scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    const fs::path save = to.dataDir() / "data.db";
    EXPECT_EQ(contentOf(save), contentOf(fixtureCopy("today-export.db", scratch.path())));
    EXPECT_EQ(RawDatabase(save).text("PRAGMA user_version"), "1");

    const auto states = to.play(kTapAndSave).states();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["levels"]["3"], 1);
    EXPECT_GE(states[0]["total"].get<double>(), 150 + 20);
    EXPECT_EQ(RawDatabase(save).text("SELECT first_name FROM friendTable WHERE id = '10001'"), "Ada");
    EXPECT_EQ(RawDatabase(save).text("SELECT installed FROM adTable WHERE id = 2"), "1");
}

} // namespace
} // namespace vorpido::testing
