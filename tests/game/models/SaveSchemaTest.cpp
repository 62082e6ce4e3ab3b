// What the save format makes of a database: the game's own save in this
// format or an older one, a newer version's, another program's, a new one;
// and the import checks run on a file's bytes, whatever they are.
#include "game/app/models/saveSchema.hpp"
#include "game/app/models/saveImport.hpp"
#include "tests/game/RawDatabase.hpp"
#include "tests/game/SaveFixtures.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;
using saveSchema::Fit;

TEST(SaveSchema, ReadsWhatAFileIs) {
    struct Case {
        const char* name;
        const char* sql;
        Fit fit;
    };
    const Case cases[] = {
        {"a new file", "", Fit::Empty},
        {"a save without a version", "CREATE TABLE objectTable (id INTEGER PRIMARY KEY)", Fit::Save},
        {"a save of this version", "CREATE TABLE itemTable (id INTEGER); PRAGMA user_version = 1", Fit::Save},
        {"a newer version's save", "CREATE TABLE itemTable (id INTEGER); PRAGMA user_version = 2", Fit::Newer},
        {"another program's file", "CREATE TABLE notes (t TEXT); PRAGMA user_version = 9", Fit::Foreign},
        {"a view of the game's name only", "CREATE TABLE t (x); CREATE VIEW objectTable AS SELECT * FROM t",
         Fit::Foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        const fs::path file = dir.path() / "x.db";
        RawDatabase(file).run(c.sql);
        SqliteConnection db;
        ASSERT_EQ(db.openReadOnly(file), 0);
        EXPECT_EQ(saveSchema::read(db).fit, c.fit);
    }
}

TEST(SaveSchema, EveryTableIsCreatedFromItsColumns) {
    TemporaryDirectory dir;
    SqliteConnection db;
    ASSERT_EQ(db.open(dir.path() / "x.db"), 0);
    for (const auto& table : saveSchema::tables()) {
        ASSERT_EQ(db.execute(saveSchema::createStatement(table)), 0) << table.name;
        const auto columns = db.rows("SELECT name, type FROM pragma_table_info(?1)", {table.name});
        ASSERT_EQ(columns.size(), table.columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i]["name"], table.columns[i].name);
    }
    EXPECT_THROW(saveSchema::table("sqlite_master"), std::out_of_range);
}

TEST(SaveImportChecks, TakeAnyBytesAndSayWhatIsWrong) {
    TemporaryDirectory dir;
    const std::string save = bytesOf(fixtureSave("today-export.db"));
    EXPECT_EQ(saveImport::faultOfBytes(save), std::nullopt);
    std::string torn = save.substr(0, save.size() / 2), flipped = save;
    for (std::size_t at = 100; at < flipped.size(); at += 997) flipped[at] = static_cast<char>(~flipped[at]);
    for (const std::string& bytes : {std::string(), std::string("SQLite format 3"), torn, flipped}) {
        const auto fault = saveImport::faultOfBytes(bytes);
        EXPECT_TRUE(fault.has_value()) << bytes.size() << " bytes";
    }
}

} // namespace
} // namespace vorpido::testing
