// The connection keeps the statements it ran prepared for their next run:
// a run again must behave as a first run, whatever the last one left.
#include "game/app/models/SqliteConnection.hpp"
#include "tests/game/RawDatabase.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

class SqliteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(db.open(file), SQLITE_OK);
        ASSERT_EQ(db.execute("PRAGMA journal_mode=WAL"), SQLITE_OK);
        ASSERT_EQ(db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"), SQLITE_OK);
        for (int id = 1; id <= 3; ++id)
            ASSERT_EQ(db.execute("INSERT INTO t (id, v) VALUES (?1, ?2)", {id, id * 10}), 0);
    }

    TemporaryDirectory dir;
    fs::path file = dir.path() / "x.db";
    SqliteConnection db;
};

TEST_F(SqliteConnectionTest, ARunAgainBindsOnlyItsOwnValues) {
    ASSERT_EQ(db.execute("INSERT INTO t (id, v) VALUES (?1, ?2)", {4}), SQLITE_OK);
    const auto row = db.firstRow("SELECT v FROM t WHERE id = 4");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->contains("v")) << "the last run's value stayed bound";
}

TEST_F(SqliteConnectionTest, AReadStoppedAtItsFirstRowHoldsNoSnapshotOfTheFile) {
    EXPECT_EQ(db.firstRow("SELECT v FROM t ORDER BY id")->at("v"), 10);
    RawDatabase(file).run("UPDATE t SET v = 11 WHERE id = 1");
    EXPECT_EQ(db.firstRow("SELECT v FROM t ORDER BY id")->at("v"), 11);
}

TEST_F(SqliteConnectionTest, AStatementMayRunInsideARunOfTheSameText) {
    std::vector<int> seen;
    db.forEachRow("SELECT v FROM t ORDER BY id", {}, [&](const Record& row) {
        seen.push_back(row.at("v"));
        seen.push_back(db.firstRow("SELECT v FROM t ORDER BY id")->at("v"));
    });
    EXPECT_EQ(seen, (std::vector<int>{10, 10, 20, 10, 30, 10}));
    EXPECT_EQ(db.rows("SELECT v FROM t ORDER BY id").size(), 3u);
}

TEST_F(SqliteConnectionTest, AFailedRunTellsItsCodeAndTheNextRunsAfresh) {
    const std::string insert = "INSERT INTO t (id, v) VALUES (?1, ?2)";
    EXPECT_EQ(db.execute(insert, {1, 0}), SQLITE_CONSTRAINT);
    EXPECT_EQ(db.lastResultCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(db.execute(insert, {5, 50}), SQLITE_OK);
    EXPECT_EQ(db.firstRow("SELECT v FROM t WHERE id = 5")->at("v"), 50);
}

TEST_F(SqliteConnectionTest, KeptStatementsFollowAChangedTable) {
    EXPECT_EQ(db.firstRow("SELECT * FROM t WHERE id = 1")->size(), 2u);
    ASSERT_EQ(db.execute("ALTER TABLE t ADD COLUMN w DEFAULT 7"), SQLITE_OK);
    EXPECT_EQ(db.firstRow("SELECT * FROM t WHERE id = 1")->at("w"), 7);
}

TEST_F(SqliteConnectionTest, MoreTextsThanAreKeptAllRunRight) {
    for (int round = 0; round < 2; ++round)
        for (std::size_t n = 0; n < 2 * StatementCache::kKept; ++n)
            EXPECT_EQ(db.firstRow("SELECT " + std::to_string(n) + " AS n")->at("n"), n);
}

TEST_F(SqliteConnectionTest, ClosingLetsGoOfTheFileWithItsKeptStatements) {
    db.rows("SELECT v FROM t");
    db.close();
    // The last connection to let go of a file in WAL mode folds the log into
    // it and removes it; a statement left unfinalized keeps the connection.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

} // namespace
} // namespace vorpido::testing
