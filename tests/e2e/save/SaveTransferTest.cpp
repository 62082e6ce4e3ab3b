// --export-save and --import-save of the built game: a save moves between
// data directories with everything in it, the save it replaces is kept as a
// backup, and a file that is not a saved game changes nothing.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built game as a command-line tool, with its output and its errors kept apart, and
// compares saves before and after. Players first create the saves through scripted play, and each
// of those runs has ended before the tool or a query opens the database. Successful transfers are
// compared by table content, since two files with the same rows need not have the same bytes.
// Refused imports are compared byte by byte, which also catches a rewrite that leaves the rows
// alike.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// A pipe from popen carries standard output only, so errors go to a file in scratch, which must
// already exist. The paths are put in single quotes and must not contain any themselves.
ToolRun runTool(const fs::path& dataDir, const std::string& option, const fs::path& file, const fs::path& scratch) {
    const fs::path errFile = scratch / "tool-err.txt";
    const std::string command = std::string(VORPIDO_BINARY) + " --data-dir '" + dataDir.string() + "' " + option +
                                " '" + file.string() + "' 2>'" + errFile.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after pclose, when the tool has ended and its error text is complete.
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// What a save holds, row by row, as text.
std::string contentOf(const fs::path& dataDir) {
    // Opens data.db in the given directory, so a save under another name has to be copied to that
    // name first. The inner ORDER BY lists the levels by id, as in 1:0,2:0,3:1, whatever order the
    // rows are stored in.
    RawDatabase db(dataDir / "data.db");
    return db.text("SELECT totalObject FROM objectTable") + "|" +
           db.text("SELECT group_concat(id || ':' || level) FROM (SELECT id, level FROM itemTable ORDER BY id)") + "|" +
           db.text("SELECT json_array(yourObject, objectProd, baseOps, highestOps, fingerClick, fingerProd, "
                   "powerObject, objectAddic, powerUp) FROM statisticTable") +
           "|" + db.text("SELECT settings FROM settingsTable");
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Thirty quick taps earn 50 food, which buys the first level of item 3.
const std::string kPlayAndBuy = "advance 500\n" + repeated("tap giantObject\nadvance 50", 30) +
                                "tap shopBtn\nadvance 300\ntap shop.row.3\ntap shop.close\nadvance 300\n" +
                                repeated("tap giantObject", 25) + "advance 6000\nsuspend\nresume\nexit\n";

TEST(SaveTransfer, ExportThenImportOnAFreshDirectoryKeepsEverything) {
    Player from, to;
    ASSERT_EQ(from.play(kPlayAndBuy).status, 0);
    TemporaryDirectory scratch;
    // The space in the name checks that the path is taken whole and printed unchanged.
    const fs::path exported = scratch.path() / "my save.db";

    const ToolRun exporting = runTool(from.dataDir(), "--export-save", exported, scratch.path());
    ASSERT_EQ(exporting.status, 0) << exporting.err;
    EXPECT_EQ(exporting.out, "Saved game exported to " + exported.string() + "\n");
    const ToolRun importing = runTool(to.dataDir(), "--import-save", exported, scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    EXPECT_NE(importing.out.find("Saved game imported from " + exported.string()), std::string::npos);

    EXPECT_EQ(contentOf(to.dataDir()), contentOf(from.dataDir()));
    // Shows that the scripted play really bought something; otherwise two untouched saves could
    // pass as equal.
    EXPECT_EQ(RawDatabase(to.dataDir() / "data.db").text("SELECT level FROM itemTable WHERE id = 3"), "1");
    const auto state = to.play("state\n").states();
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0]["levels"]["3"], 1);
    // The state reports whole food, while the database keeps the fraction.
    EXPECT_EQ(state[0]["total"],
              std::floor(RawDatabase(from.dataDir() / "data.db").number("SELECT totalObject FROM objectTable")));
}

TEST(SaveTransfer, ImportKeepsTheSaveItReplacesAsABackup) {
    Player from, to;
    ASSERT_EQ(from.play(kPlayAndBuy).status, 0);
    // Seven taps give this player a save that differs from the one to be imported, so the backup
    // and the import cannot be mistaken for each other.
    ASSERT_EQ(to.play("advance 500\n" + repeated("tap giantObject", 7) + "exit\n").status, 0);
    const std::string replaced = contentOf(to.dataDir());
    TemporaryDirectory scratch;
    ASSERT_EQ(runTool(from.dataDir(), "--export-save", scratch.path() / "x.db", scratch.path()).status, 0);

    const ToolRun importing = runTool(to.dataDir(), "--import-save", scratch.path() / "x.db", scratch.path());
    ASSERT_EQ(importing.status, 0) << importing.err;
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(to.dataDir() / "backups")) backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(importing.out.find(backups[0].string()), std::string::npos) << "says where the old save went";
    // The backup has its own file name, and contentOf reads only data.db. The exported x.db in the
    // same directory is not touched.
    fs::copy_file(backups[0], scratch.path() / "data.db");
    EXPECT_EQ(contentOf(scratch.path()), replaced);
    EXPECT_EQ(contentOf(to.dataDir()), contentOf(from.dataDir()));
}

TEST(SaveTransfer, AFileThatIsNotASavedGameIsRefusedAndNothingChanges) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each maker gets a path where nothing exists yet. The database case has one table of the
    // right name but lacks the others, so being a readable database is not enough; the last case
    // leaves the path empty.
    const Case cases[] = {
        {"a text file", [](const fs::path& f) { std::ofstream(f) << "my notes\n"; }},
        {"an empty file", [](const fs::path& f) { std::ofstream{f}; }},
        {"another database", [](const fs::path& f) { RawDatabase(f).run("CREATE TABLE objectTable (id INTEGER)"); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"nothing", [](const fs::path&) {}},
    };
    Player to;
    ASSERT_EQ(to.play("advance 500\n" + repeated("tap giantObject", 7) + "exit\n").status, 0);
    // Taken once before the loop, so every case is measured against the same original save.
    const std::string before = bytesOf(to.dataDir() / "data.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory scratch;
        const fs::path bad = scratch.path() / "bad.db";
        c.make(bad);
        const ToolRun importing = runTool(to.dataDir(), "--import-save", bad, scratch.path());
        EXPECT_EQ(importing.status, 1);
        EXPECT_NE(importing.err.find("is not a saved game"), std::string::npos) << importing.err;
        // Exactly one line end: the refusal is a single line, with no further messages from the
        // database.
        EXPECT_EQ(std::count(importing.err.begin(), importing.err.end(), '\n'), 1) << importing.err;
        EXPECT_EQ(bytesOf(to.dataDir() / "data.db"), before);
        // A refused import leaves no backup directory behind.
        EXPECT_FALSE(fs::exists(to.dataDir() / "backups"));
    }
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
