// What a first start leaves in data.db, read back with the sqlite3 tool, and
// that a second start changes none of it.
#include "ModelWorld.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>

namespace vorpido::testing {
namespace {

// Runs the command line tool on the file and returns what it prints. The arguments go to the shell
// as they are, so each caller brings its own quotes. If the pipe cannot be opened, the returned
// text matches no expected value and the comparison shows why it failed.
std::string sqliteTool(const std::filesystem::path& file, const std::string& arguments) {
    const std::string command = "sqlite3 -batch '" + file.string() + "' " + arguments;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "(could not run sqlite3)";
    std::array<char, 4096> buffer;
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    pclose(pipe);
    return output;
}

// Splits at line breaks into a set, so order and repeated lines no longer matter. A last line
// without a line break is dropped: "a\nb\nc" gives a and b, which suits a tool that ends every row
// with one.
std::set<std::string> lines(const std::string& text) {
    std::set<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        result.insert(text.substr(start, end - start));
    }
    return result;
}

TEST(FreshStart, CreatesTheTablesWithTheirDeclaredTypes) {
    ModelWorld world;
    world.startModels();
    world.quit();
    const std::set<std::string> expected = {
        "objectTable|id|INTEGER|1|",
        "objectTable|totalObject|INTEGER|0|",
        "itemTable|id|INTEGER|1|",
        "itemTable|name|STRING|0|",
        "itemTable|basePrice|INTEGER|0|",
        "itemTable|baseEffect|REAL|0|",
        "itemTable|imgPath|STRING|0|",
        "itemTable|unit|STRING|0|",
        "itemTable|desc|STRING|0|",
        "itemTable|level|INTEGER|0|0",
        "settingsTable|id|INTEGER|1|",
        "settingsTable|settings|TEXT|0|",
        "statisticTable|id|INTEGER|1|",
        "statisticTable|yourObject|INTEGER|0|",
        "statisticTable|objectProd|INTEGER|0|",
        "statisticTable|baseOps|REAL|0|",
        "statisticTable|highestOps|REAL|0|",
        "statisticTable|fingerClick|INTEGER|0|",
        "statisticTable|fingerProd|INTEGER|0|",
        "statisticTable|powerObject|INTEGER|0|",
        "statisticTable|objectAddic|INTEGER|0|",
        "statisticTable|powerUp|INTEGER|0|",
        "friendTable|id|TEXT|1|",
        "friendTable|inviteTime|INTEGER|0|0",
        "friendTable|first_name|TEXT|0|",
        "adTable|id|INTEGER|1|",
        "adTable|name|TEXT|0|",
        "adTable|url|TEXT|0|",
        "adTable|imagePath|TEXT|0|",
        "adTable|installed|INTEGER|0|0",
        "adTable|baseReward|INTEGER|0|",
        "adTable|multiplier|INTEGER|0|",
        "paidRequestTable|id|TEXT|1|",
    };
    EXPECT_EQ(lines(sqliteTool(world.databaseFile(),
                               "\"SELECT m.name, p.name, p.type, p.pk, p.dflt_value FROM sqlite_master m, "
                               "pragma_table_info(m.name) p WHERE m.type = 'table'\"")),
              expected);
}

TEST(FreshStart, SeedsTheRowsOfEachTable) {
    ModelWorld world;
    world.startModels();
    world.quit();
    const auto& file = world.databaseFile();
    EXPECT_EQ(sqliteTool(file, "'SELECT * FROM objectTable'"), "1|0\n");
    EXPECT_EQ(sqliteTool(file, "'SELECT * FROM statisticTable'"), "1|0|0|0.0|0.0|0|0|0|0|0\n");
    EXPECT_EQ(sqliteTool(file, "'SELECT COUNT(*), SUM(level), MIN(id), MAX(id) FROM itemTable'"), "35|0|1|1000\n");
    EXPECT_EQ(
        sqliteTool(file, "\"SELECT name, basePrice, baseEffect, imgPath, unit, desc FROM itemTable WHERE id = 6\""),
        "Appetizer|2000|3.1|sushi.png|addition|\n");
    EXPECT_EQ(sqliteTool(file, "'SELECT id, installed, baseReward, multiplier FROM adTable'"),
              "1|0|4000|3800\n2|0|3000|2800\n3|0|2000|1800\n4|0|2000|1800\n");
    EXPECT_EQ(sqliteTool(file, "'SELECT COUNT(*) FROM friendTable'"), "0\n");
    EXPECT_EQ(sqliteTool(file, "'SELECT COUNT(*) FROM paidRequestTable'"), "0\n");
    const Record settings = Record::parse(sqliteTool(file, "'SELECT settings FROM settingsTable WHERE id = 1'"));
    EXPECT_EQ(settings, (Record{{"isFacebookLogin", 0},
                                {"isGoogleLogin", 0},
                                {"isGCLogin", 0},
                                {"lastPopAd", world.game().runtime.scheduler().calendarSeconds()},
                                {"suspendTime", 0},
                                {"countdownValue", 300},
                                {"isSuccessLike", 0},
                                {"isSuccessShare", 0},
                                {"isVolumeOn", true},
                                {"runCount", 0}}));
}

TEST(FreshStart, ASecondStartChangesNoSeededValue) {
    ModelWorld first;
    first.startModels();
    first.quit();
    // The dump spells out the schema and all rows as SQL text, so comparing two dumps covers every
    // table at once.
    const std::string before = sqliteTool(first.databaseFile(), ".dump");

    ModelWorld second(first.test.dataDir());
    // The calendar moves on by an hour before the second start, so a start that stamped lastPopAd
    // anew would show up in the dump.
    second.game().runtime.scheduler().moveCalendar(3600);
    second.startModels();
    second.quit();
    EXPECT_EQ(sqliteTool(second.databaseFile(), ".dump"), before);
}

} // namespace
} // namespace vorpido::testing
