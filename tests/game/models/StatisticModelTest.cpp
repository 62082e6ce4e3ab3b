// The statistics record: display entries and value formats, the save rhythm,
// usage time and the total-production score.
#include "game/app/models/statisticModel.hpp"
#include "ModelWorld.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vorpido::testing {
namespace {

// Gives each test a world of its own with the models already started, and two views of a
// statistic: shown() for the text the player sees and stored() for the number in the file. The two
// differ between a change and the next save.
class StatisticModelTest : public ::testing::Test {
protected:
    void SetUp() override { world.startModels(); }
    StatisticModel& statistics() { return world.game().statisticModel(); }
    // Looks an entry up by its translated name, not its column. When none matches, the returned
    // text names the missing entry, so the failed comparison explains itself.
    std::string shown(const std::string& name) {
        for (const auto& entry : statistics().getAllNumbers()) {
            if (entry.name == name) return entry.value;
        }
        return "(no entry " + name + ")";
    }
    // The column name is pasted into the query, so it must be a real column of the table.
    double stored(const std::string& column) {
        return RawDatabase(world.databaseFile()).number("SELECT " + column + " FROM statisticTable WHERE id = 1");
    }

    ModelWorld world;
};

TEST_F(StatisticModelTest, FirstStartListsNineEntriesAtZero) {
    const auto entries = statistics().getAllNumbers();
    ASSERT_EQ(entries.size(), 9u);
    std::set<std::string> names;
    for (const auto& entry : entries) {
        names.insert(entry.name);
        EXPECT_FALSE(entry.imgName.empty()) << entry.name;
    }
    EXPECT_EQ(names.size(), 9u) << "names identify the entries";
    const auto& i18n = world.game().i18n();
    EXPECT_EQ(shown(i18n.t("objectaddiction", world.game().settings().ui.pluralObjectName)), "0 days 0:0:0");
    EXPECT_EQ(shown(i18n.t("fingerclick")), "0");
}

TEST_F(StatisticModelTest, ValuesAreFormattedByStatistic) {
    struct Case {
        std::string column;
        double value;
        std::string text;
    };
    const Case cases[] = {
        {"objectProd", 2.9, "2"},
        {"objectProd", 5000000, "5,000,000"},
        {"objectProd", 1.5e30, "1.5 nonillion"},
        {"fingerClick", 5000000, "5,000,000"},
        {"baseOps", 12.5, "12.5"},
        {"baseOps", 3.8029518006847e+30, "3.802 nonillion"},
        {"objectAddic", 3600 + 120 + 5, "0 days 1:2:5"},
        {"objectAddic", 2 * 86400 + 59, "2 days 0:0:59"},
    };
    const auto& i18n = world.game().i18n();
    const auto& ui = world.game().settings().ui;
    const std::map<std::string, std::string> names = {
        {"objectProd", i18n.t("objectproduced", ui.pluralObjectName)},
        {"fingerClick", i18n.t("fingerclick")},
        {"baseOps", i18n.t("baseops", ui.opsText)},
        {"objectAddic", i18n.t("objectaddiction", ui.pluralObjectName)},
    };
    for (const auto& c : cases) {
        statistics().addNumber(c.column, c.value - statistics().getNumber(c.column));
        EXPECT_EQ(shown(names.at(c.column)), c.text) << c.column << " " << c.value;
    }
}

TEST_F(StatisticModelTest, HighestOpsOnlyRises) {
    // Each pair is the reported rate and the highest expected afterwards; the 3 comes after a 5
    // and must leave it standing.
    for (const auto& [ops, highest] : std::vector<std::pair<double, double>>{{5, 5}, {5, 5}, {3, 5}, {8.5, 8.5}}) {
        statistics().updateHighestOps(ops);
        EXPECT_EQ(statistics().getNumber("highestOps"), highest) << ops;
    }
}

TEST_F(StatisticModelTest, SavesEveryFiveSecondsAndReportsTotalProduction) {
    statistics().addNumber("fingerClick", 3);
    statistics().addNumber("objectProd", 250.5);
    // An unknown name must not disturb the saving of the two real statistics.
    statistics().addNumber("notAStatistic", 1);
    // Stops one millisecond short of the five seconds, so the next step shows that the save falls
    // exactly on the boundary.
    world.test.advance(4999);
    EXPECT_EQ(stored("fingerClick"), 0);
    world.test.advance(1);
    EXPECT_EQ(stored("fingerClick"), 3);
    EXPECT_EQ(stored("objectProd"), 250.5);
    const auto scores = world.scores();
    EXPECT_NE(std::find(scores.begin(), scores.end(),
                        engine::traceline::score(world.leaderboardId(&Keys::Leaderboard::TOTALCOIN), 250.5).text()),
              scores.end());
}

TEST_F(StatisticModelTest, EndOfUseAddsItsSecondsAndSavesAtOnce) {
    auto& scheduler = world.game().runtime.scheduler();
    statistics().setUsageStart();
    scheduler.moveCalendar(100);
    statistics().addNumber("powerUp", 2);
    // No timer time passes in this test, so the values found in the file can only come from the
    // save made here.
    statistics().setUsageEnd();
    EXPECT_EQ(stored("objectAddic"), 100);
    EXPECT_EQ(stored("powerUp"), 2);
}

TEST_F(StatisticModelTest, QuittingSavesAndACrashLosesAtMostFiveSeconds) {
    statistics().addNumber("fingerClick", 10);
    world.test.advance(5000);
    // Added after the save at five seconds, so these four exist only in memory when the crash
    // comes.
    statistics().addNumber("fingerClick", 4);
    world.crash();
    world.test.advance(1000);
    EXPECT_EQ(stored("fingerClick"), 10) << "closed connection: nothing more reaches the file";

    ModelWorld quitter;
    quitter.startModels();
    quitter.game().statisticModel().addNumber("fingerClick", 4);
    // No time was advanced in this world, so the periodic save has not run and quitting alone must
    // write the four clicks.
    quitter.quit();
    EXPECT_EQ(RawDatabase(quitter.databaseFile()).number("SELECT fingerClick FROM statisticTable"), 4);
}

} // namespace
} // namespace vorpido::testing
