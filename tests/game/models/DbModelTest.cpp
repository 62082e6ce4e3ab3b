// The database layer: tables, inserts, update texts, reads with booleans,
// closing on exit, and files that cannot be read.
#include "game/app/models/dbModel.hpp"
#include "ModelWorld.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace vorpido::testing {
namespace {

// A table of the test's own, shaped as the save format shapes the game's.
saveSchema::Table table(std::string name, std::vector<std::pair<std::string, std::string>> columns) {
    saveSchema::Table made{std::move(name), {}, false};
    for (auto& [column, type] : columns) made.columns.push_back({column, type, saveSchema::Kind::Number});
    return made;
}

const saveSchema::Table kOffers =
    table("offers", {{"id", "INTEGER PRIMARY KEY"}, {"name", "TEXT"}, {"installed", "INTEGER DEFAULT 0"}});

// Only the database is started here, without the other models, so a test sees just the tables it
// creates itself.
class DbModelTest : public ::testing::Test {
protected:
    void SetUp() override { world.startDatabase(); }
    DbModel& db() { return world.game().dbModel(); }
    double count(const std::string& table) {
        // Counting goes through a separate connection, so it sees what has been committed to the
        // file and not what the game's connection still holds back.
        return RawDatabase(world.databaseFile()).number("SELECT COUNT(*) FROM " + table);
    }

    ModelWorld world;
};

TEST_F(DbModelTest, CreateTableSeedsOnlyTheTableItCreates) {
    db().createTable(kOffers, {{{"id", 1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}}});
    EXPECT_EQ(count("offers"), 2);

    db().write("DELETE FROM offers");
    db().createTable(kOffers, {{{"id", 1}, {"name", "a"}}});
    EXPECT_EQ(count("offers"), 0) << "an existing, empty table gets no seed rows";
}

TEST_F(DbModelTest, CreateTableKeepsTheDeclaredTypes) {
    db().createTable(kOffers);
    RawDatabase raw(world.databaseFile());
    EXPECT_EQ(raw.text("SELECT type FROM pragma_table_info('offers') WHERE name = 'installed'"), "INTEGER");
    EXPECT_EQ(raw.text("SELECT dflt_value FROM pragma_table_info('offers') WHERE name = 'installed'"), "0");
    EXPECT_EQ(raw.text("SELECT pk FROM pragma_table_info('offers') WHERE name = 'id'"), "1");
}

TEST_F(DbModelTest, InsertRowsSkipsARowThatFailsAndGoesOn) {
    db().createTable(kOffers, {{{"id", 2}, {"name", "stored"}}});
    db().insertRows("offers",
                    {{{"id", 1}, {"name", "first"}}, {{"id", 2}, {"name", "again"}}, {{"id", 3}, {"name", "third"}}});
    RawDatabase raw(world.databaseFile());
    EXPECT_EQ(raw.text("SELECT group_concat(name, ',') FROM (SELECT name FROM offers ORDER BY id)"),
              "first,stored,third");
}

TEST_F(DbModelTest, InsertedTextsAreStoredAsGiven) {
    db().createTable(kOffers);
    const std::string hostile = "O'Brien\"); DROP TABLE offers; --";
    db().insertRows("offers", {{{"id", 1}, {"name", hostile}}});
    EXPECT_EQ(db().getRow("SELECT name FROM offers")->at("name"), hostile);
}

TEST_F(DbModelTest, QueriesWithoutRows) {
    db().createTable(kOffers);
    EXPECT_FALSE(db().getRow("SELECT * FROM offers"));
    EXPECT_TRUE(db().getList("SELECT * FROM offers").empty());
}

TEST_F(DbModelTest, BooleanColumnsReadAsTruthValues) {
    db().createTable(table("flags", {{"id", "INTEGER PRIMARY KEY"}, {"installed", "INTEGER"}, {"other", "INTEGER"}}));
    db().write("INSERT INTO flags VALUES (1, 1, 1), (2, 0, 1), (3, NULL, 1), (4, 2, 1), (5, 'yes', 1)");
    const auto rows = db().getList("SELECT * FROM flags ORDER BY id", {"installed"});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["installed"], true);
    EXPECT_EQ(rows[1]["installed"], false);
    EXPECT_FALSE(rows[2].contains("installed")) << "NULL stays absent";
    EXPECT_EQ(rows[3]["installed"], false);
    EXPECT_EQ(rows[4]["installed"], false);
    EXPECT_EQ(rows[0]["other"], 1) << "an unnamed column keeps its number";
    EXPECT_EQ(db().getRow("SELECT * FROM flags WHERE id = 1", {"installed"})->at("installed"), true);
    EXPECT_EQ(db().getRow("SELECT * FROM flags WHERE id = 1")->at("installed"), 1);
}

TEST(DbModelUpdateCommand, EncodesEachKindOfValue) {
    struct Case {
        Record value;
        std::string encoded;
    };
    // Numbers are written bare and booleans as 1 or 0. Texts are quoted with each inner quote
    // doubled, and objects and arrays are dumped as JSON first and then quoted like a text, so the
    // quote in [1,"x'"] is doubled too.
    const Case cases[] = {
        {5, "5"},
        {0.1, "0.1"},
        {12.5, "12.5"},
        {1e14, "1e+14"},
        {-3, "-3"},
        {true, "1"},
        {false, "0"},
        {"abc", "'abc'"},
        {"it's", "'it''s'"},
        {Record{{"a", 1}}, "'{\"a\":1}'"},
        {Record::array({1, "x'"}), "'[1,\"x''\"]'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DbModel::getUpdateRowCmd("t", {{"v", c.value}}, "id = 1"),
                  "UPDATE t SET v=" + c.encoded + " WHERE id = 1;")
            << c.value.dump();
    }
}

TEST_F(DbModelTest, UpdateCommandJoinsAssignmentsAndKeepsQuotedTextsInert) {
    db().createTable(table("t", {{"id", "INTEGER PRIMARY KEY"}, {"n", "INTEGER"}, {"s", "TEXT"}}),
                     {{{"id", 1}}, {{"id", 2}}});
    const std::string command =
        DbModel::getUpdateRowCmd("t", {{"n", 7}, {"s", "x' WHERE id = 2; DROP TABLE t; --"}}, "id = 1");
    EXPECT_NE(command.find("n=7,s="), std::string::npos);
    db().write(command);
    RawDatabase raw(world.databaseFile());
    EXPECT_EQ(raw.text("SELECT s FROM t WHERE id = 1"), "x' WHERE id = 2; DROP TABLE t; --");
    EXPECT_EQ(raw.text("SELECT COUNT(*) FROM t WHERE n = 7"), "1");
}

TEST_F(DbModelTest, SuspendSavesAndExitSavesThenCloses) {
    db().createTable(table("t", {{"id", "INTEGER PRIMARY KEY"}}));
    int saves = 0;
    db().whenLeaving([&] { saves += db().write("INSERT INTO t DEFAULT VALUES"); });

    world.test.dispatch(engine::SystemEventType::ApplicationSuspend);
    EXPECT_TRUE(db().getRow("SELECT 1 AS one")) << "a suspended game goes on using its file";
    EXPECT_EQ(saves, 1);

    world.quit();
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(db().getRow("SELECT 1 AS one")) << "closed";
    EXPECT_EQ(count("t"), 2);
    world.quit(); // a second exit finds it closed and does nothing
    EXPECT_EQ(saves, 2);
}

TEST_F(DbModelTest, TheFiveSecondSaveWritesItsPartsInOneTransaction) {
    db().createTable(table("t", {{"id", "INTEGER PRIMARY KEY"}}));
    RawDatabase other(world.databaseFile());
    std::vector<double> seenByOthers, seenAfterwards;
    const auto step = [&] {
        seenByOthers.push_back(other.number("SELECT COUNT(*) FROM t"));
        db().write("INSERT INTO t DEFAULT VALUES");
        return [&] { seenAfterwards.push_back(other.number("SELECT COUNT(*) FROM t")); };
    };
    const auto first = db().everySave(step);
    const auto second = db().everySave(step);
    world.test.advance(4999);
    EXPECT_TRUE(seenByOthers.empty());
    world.test.advance(1);
    EXPECT_EQ(seenByOthers, (std::vector<double>{0, 0})) << "the first write was seen before the second";
    EXPECT_EQ(seenAfterwards, (std::vector<double>{2, 2})) << "after the save, both rows are in the file";
}

TEST_F(DbModelTest, KillSafeJournal) {
    EXPECT_EQ(db().getRow("PRAGMA journal_mode")->at("journal_mode"), "wal");
    EXPECT_EQ(db().getRow("PRAGMA synchronous")->at("synchronous"), 1) << "NORMAL";
}

TEST_F(DbModelTest, StatementCounterCountsEveryStatement) {
    const auto before = db().statementCount();
    db().createTable(table("t", {{"id", "INTEGER PRIMARY KEY"}}), {{{"id", 1}}}); // lookup, create, insert
    db().getList("SELECT * FROM t");
    EXPECT_EQ(db().statementCount() - before, 4u);
}

// A saved game that cannot be read is kept, and the player starts afresh.
class UnreadableSaveTest : public ::testing::TestWithParam<std::string> {};

// Builds a file that still begins like a valid database but has broken pages inside, and returns
// its bytes. The inner block closes the connection before the file is read back.
std::string damagedDatabase(const std::filesystem::path& dir) {
    const auto file = dir / "made.db";
    {
        RawDatabase raw(file);
        raw.run("PRAGMA page_size = 1024; CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT)");
        // 400 rows of 200 characters take up about 80 KB, so the table spreads well beyond the
        // pages overwritten below.
        raw.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO t SELECT i, printf('%0200d', i) FROM n");
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With pages of 1024 bytes, offsets 3072 to 5119 are the fourth and fifth page. The first
    // page, with the header and the schema, stays intact, so the damage shows only when the
    // content is read.
    for (std::size_t i = 3 * 1024; i < 5 * 1024; ++i) bytes[i] = static_cast<char>(0x5a);
    return bytes;
}

TEST_P(UnreadableSaveTest, IsMovedAsideAndThePlayerIsToldOnce) {
    TemporaryDirectory scratch;
    // "corrupt" is a marker for the damaged database; any other parameter is itself the content of
    // the file.
    const std::string content = GetParam() == "corrupt" ? damagedDatabase(scratch.path()) : GetParam();
    ModelWorld world;
    // The bytes must be in place before the models start, and the temporary stream closes at the
    // end of this statement, so they are written out by then.
    std::ofstream(world.databaseFile(), std::ios::binary) << content;

    world.startModels();

    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(world.test.dataDir())) {
        if (entry.path().filename().string().rfind("data.db.unreadable-", 0) == 0) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    // The file set aside must match byte for byte, so nothing may have repaired or changed it
    // before the move.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), content);

    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Saved game unreadable");
    world.game().runtime.alerts().press(1);
    // One press leaves no alert behind, so the same trouble was not reported twice.
    EXPECT_FALSE(world.game().runtime.alerts().isShowing());

    EXPECT_EQ(RawDatabase(world.databaseFile()).text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(world.game().objectModel().getTotalObjectCount(), 0);
    // The fresh database must also be usable: five objects are added, and the save after five
    // seconds has to bring them into the new file.
    world.game().objectModel().addObjectCount(5);
    world.test.advance(5000);
    EXPECT_EQ(RawDatabase(world.databaseFile()).number("SELECT totalObject FROM objectTable"), 5);
}

// The contents hold spaces and a line break, which are not allowed in test names, so each case
// gets a name of its own.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest, ::testing::Values("this is not a database\n", "corrupt"),
                         [](const auto& info) { return info.param == "corrupt" ? "Corrupt" : "NotADatabase"; });

TEST(ReadableSave, OpensWithoutAlertOrCopy) {
    ModelWorld first;
    first.startModels();
    first.quit();
    ModelWorld second(first.test.dataDir());
    second.startModels();
    EXPECT_FALSE(second.game().runtime.alerts().isShowing());
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(second.test.dataDir())) {
        // The comparison adds 1 for each file name containing "unreadable", so 0 means that no
        // copy was made.
        files += entry.path().filename().string().find("unreadable") != std::string::npos;
    }
    EXPECT_EQ(files, 0u);
}

// A saved game edited by hand: texts where numbers belong, and the reverse.
TEST(EditedSave, ValuesOfTheWrongKindReadAsZeroAndTheGameGoesOn) {
    ModelWorld first;
    first.startModels();
    first.quit();
    // The edits come after the quit, when the game has closed its file, and before the second
    // world reads it.
    RawDatabase(first.databaseFile())
        .run("UPDATE objectTable SET totalObject = 'lots'; "
             "UPDATE itemTable SET level = 'ten' WHERE id = 3; UPDATE itemTable SET name = 42 WHERE id = 4; "
             "UPDATE itemTable SET level = 2 WHERE id = 5");

    ModelWorld second(first.test.dataDir());
    ASSERT_NO_THROW(second.startModels());
    Game& game = second.game();
    EXPECT_EQ(game.objectModel().getTotalObjectCount(), 0);
    EXPECT_EQ(game.itemModel().getTotalCursor(), 0);
    // A fresh save has all levels at 0 and the text level of item 3 counts as 0, so the whole
    // effect comes from item 5 at level 2.
    EXPECT_EQ(game.itemModel().getOpsEffect(), 2) << "the readable level still counts";
    const auto nanny = game.itemModel().getItem(4);
    ASSERT_TRUE(nanny);
    EXPECT_EQ(nanny->name, "Nanny") << "the catalogue writes the name back at start";
    game.objectModel().addObjectCount(7);
    second.test.advance(5000);
    // The total is 7 because it started from 0 in place of the text 'lots'.
    EXPECT_EQ(game.objectModel().getTotalObjectCount(), 7);
}

} // namespace
} // namespace vorpido::testing
