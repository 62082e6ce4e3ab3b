// The 5-second save of the built game writes the total, the statistics and
// the fever countdown together: when the file refuses one of them (a trigger,
// a view in a table's place), none of them reaches it.
#include "tests/e2e/save/SaveTools.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

// What the 5-second save writes; the run count and the like are written at start.
std::string savedParts(const fs::path& save) {
    RawDatabase db(save);
    return db.text("SELECT json_array(yourObject, objectProd, baseOps, highestOps, fingerClick, fingerProd, "
                   "powerObject, objectAddic, powerUp) FROM statisticTable") +
           "|" + db.text("SELECT json_extract(settings, '$.countdownValue') FROM settingsTable") + "|" +
           db.text("SELECT group_concat(totalObject) FROM objectTable");
}

TEST(SaveAllOrNothing, ARefusedPartKeepsTheOthersOutOfTheFile) {
    struct Case {
        const char* name;
        const char* sql;
        bool written;
    };
    const Case cases[] = {
        {"nothing refused", "", true},
        {"a trigger refusing the total",
         "CREATE TRIGGER no BEFORE UPDATE ON objectTable BEGIN SELECT RAISE(ABORT, 'no'); END", false},
        {"a view in the ledger's place",
         "DROP TABLE objectTable; CREATE VIEW objectTable AS SELECT 1 AS id, 1e18 AS totalObject", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        fs::create_directories(player.dataDir());
        fs::copy_file(fixtureSave("today-save.db"), player.dataDir() / "data.db");
        RawDatabase(player.dataDir() / "data.db").run(c.sql);
        const std::string before = savedParts(player.dataDir() / "data.db");
        // No exit: the session ends with the 5-second saves alone.
        const SessionOutput played =
            player.play("advance 500\n" + repeated("tap giantObject\nadvance 40", 30) + "advance 6000\nstate\n");
        ASSERT_EQ(played.states().size(), 1u);
        const std::string after = savedParts(player.dataDir() / "data.db");
        EXPECT_EQ(after != before, c.written) << before << " then " << after;
        EXPECT_EQ(after.substr(0, after.find('|')).find("e+18"), std::string::npos)
            << "the view's total in the statistics";
    }
}

} // namespace
} // namespace vorpido::testing
