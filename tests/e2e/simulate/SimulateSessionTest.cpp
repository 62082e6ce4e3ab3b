// `vorpido --simulate` played through the built game: the report follows the
// game's rules, matches a scripted session of the same taps, starts from a
// copy of a save it never changes, and bad options stop it before it writes.
#include "game/app/data/vorp/item.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/e2e/simulate/SimulationRun.hpp"
#include "tests/engine/PngSize.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The catalogue's price of the level after `owned`: base price times 2.5 (the
// tap multiplier) or 1.3 (the rest) to that power, halves rounded up.
double cataloguePrice(const std::string& name, int owned) {
    // With nothing owned the power is 1 and the price is the base price. A base of 50 at 1.3 gives
    // 50, then 65, then 84.5 rounded up to 85. An unknown name fails the test and returns -1.
    for (const CatalogueItem& item : data::vorp::item()) {
        if (item.name == name) return std::floor(item.basePrice * std::pow(item.id == 2 ? 2.5 : 1.3, owned) + 0.5);
    }
    ADD_FAILURE() << "no item named " << name;
    return -1;
}

class SimulateSessionTest : public ::testing::Test {
protected:
    TemporaryDirectory dir_;
    fs::path report() const { return dir_.path() / "report"; }
    SessionOutput simulate(const std::string& options) {
        return runVorpido("--simulate " + options + " --report " + report().string(), dir_.path());
    }
};

TEST_F(SimulateSessionTest, TwoGreedyHoursBuyAtTheCataloguePricesAndNeverGoBelowZero) {
    const SessionOutput out = simulate("2");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_TRUE(out.lines[0].starts_with("Played 2 virtual hours in ")) << out.lines[0];
    EXPECT_TRUE(out.lines[1].starts_with("stalls: longest without a purchase: ")) << out.lines[1];

    const Csv purchases = Csv::read(report() / "purchases.csv");
    EXPECT_EQ(purchases.header, (std::vector<std::string>{"time_s", "item", "level", "price"}));
    ASSERT_GT(purchases.rows.size(), 20u) << "two hours of greedy play buy a good many levels";
    std::map<std::string, int> owned;
    double lastTime = 0;
    for (std::size_t i = 0; i < purchases.rows.size(); ++i) {
        const std::string& name = purchases.rows[i][1];
        const int level = std::stoi(purchases.rows[i][2]);
        EXPECT_EQ(level, ++owned[name]) << "row " << i;
        EXPECT_EQ(purchases.number(i, "price"), cataloguePrice(name, level - 1)) << name << " level " << level;
        EXPECT_GE(purchases.number(i, "time_s"), lastTime);
        lastTime = purchases.number(i, "time_s");
    }
    EXPECT_GE(owned.size(), 5u);

    const Csv timeline = Csv::read(report() / "timeline.csv");
    ASSERT_EQ(timeline.rows.size(), 121u) << "a row every minute, both ends included";
    EXPECT_EQ(timeline.header.size(), 4 + 5 + data::vorp::item().size() - 1)
        << "income from five sources, every item but the placeholder";
    for (std::size_t i = 0; i < timeline.rows.size(); ++i) {
        EXPECT_EQ(timeline.number(i, "time_s"), 60.0 * static_cast<double>(i));
        EXPECT_GE(timeline.number(i, "total"), 0) << "row " << i;
        if (i > 0) {
            EXPECT_GT(timeline.number(i, "taps"), timeline.number(i - 1, "taps"));
            EXPECT_GT(timeline.number(i, "from_taps"), timeline.number(i - 1, "from_taps"));
        }
    }
    // What came in, less what the purchases cost, is the total.
    const std::size_t last = timeline.rows.size() - 1;
    double earned = 0, spent = 0;
    for (const char* source : {"from_taps", "from_production", "from_offline", "from_premium", "from_rewards"})
        earned += timeline.number(last, source);
    for (std::size_t i = 0; i < purchases.rows.size(); ++i) spent += purchases.number(i, "price");
    // Each event's gain is read off the whole total the game shows, so a few food go astray.
    EXPECT_NEAR(earned - spent, timeline.number(last, "total"), 1e-9 * timeline.number(last, "total"));
    EXPECT_GT(timeline.number(last, "from_production"), 0);
    EXPECT_GT(timeline.number(last, "from_premium"), 0) << "premium objects are caught";
    for (const auto& [name, levels] : owned) EXPECT_EQ(timeline.number(timeline.rows.size() - 1, name), levels) << name;

    EXPECT_EQ(engine::testing::pngSize(report() / "report.png"), std::make_pair(1900u, 1090u));
    EXPECT_NE(fileText(report() / "report.svg").find("<svg"), std::string::npos);
}

TEST_F(SimulateSessionTest, TotalsMatchAScriptedSessionOfTheSameSeedAndTaps) {
    const SessionOutput out =
        simulate("0.1 --strategy none --taps-per-second 5 --ignore-premium --seed 7 --clock 1700000000");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    const Csv timeline = Csv::read(report() / "timeline.csv");

    Player player;
    // The bot taps with the tap key, as a desktop player does.
    const std::string minute = repeated("key space\nadvance 200", 300) + "state\n";
    const auto states = player.play("state\n" + repeated(minute, 6), 7, "--no-ads").states();
    ASSERT_EQ(states.size(), 7u);
    ASSERT_EQ(timeline.rows.size(), states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const double scripted = states[i]["total"].get<double>();
        EXPECT_EQ(std::floor(timeline.number(i, "total")), std::floor(scripted)) << "minute " << i;
        EXPECT_NEAR(timeline.number(i, "total"), scripted, 1e-6 * std::max(1.0, scripted)) << "minute " << i;
        EXPECT_EQ(timeline.number(i, "taps"), 300.0 * static_cast<double>(i));
    }
    EXPECT_GT(states.back()["total"].get<double>(), 1800) << "the combo lifts taps above one each";
}

TEST_F(SimulateSessionTest, ASavedGameIsPlayedFromACopyThatLeavesItAsItWas) {
    Player player;
    ASSERT_EQ(player.play("exit\n").status, 0);
    player.editSave("UPDATE objectTable SET totalObject = 1000");
    const std::string before = fileText(player.documents() / "data.db");
    // Comparing the file names as well catches a journal or other side file left next to the save.
    std::vector<fs::path> filesBefore;
    for (const auto& entry : fs::recursive_directory_iterator(player.documents())) filesBefore.push_back(entry.path());

    const SessionOutput out = simulate("0.02 --data-dir " + player.documents().string());
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    const Csv timeline = Csv::read(report() / "timeline.csv");
    ASSERT_FALSE(timeline.rows.empty());
    EXPECT_EQ(timeline.number(0, "total"), 1000) << "it starts where the save stands";

    EXPECT_EQ(fileText(player.documents() / "data.db"), before);
    std::vector<fs::path> filesAfter;
    for (const auto& entry : fs::recursive_directory_iterator(player.documents())) filesAfter.push_back(entry.path());
    EXPECT_EQ(filesAfter, filesBefore);
}

TEST_F(SimulateSessionTest, ClosingTheGameEveryDayShowsTheNightFeedersClaimAtTheReopening) {
    Player player;
    ASSERT_EQ(player.play("exit\n").status, 0);
    player.editSave("UPDATE itemTable SET level = CASE id WHEN 5 THEN 10 WHEN 1 THEN 2 ELSE 0 END");
    // Six minutes of play, closed until the next day, three minutes more.
    const SessionOutput out = simulate("24.05 --away-hours 23.9 --strategy none --taps-per-second 0 --data-dir " +
                                       player.documents().string());
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    const Csv timeline = Csv::read(report() / "timeline.csv");
    std::vector<double> times;
    for (std::size_t i = 0; i < timeline.rows.size(); ++i) times.push_back(timeline.number(i, "time_s"));
    EXPECT_EQ(times, (std::vector<double>{0, 60, 120, 180, 240, 300, 86400, 86460, 86520, 86580}));
    // A minute of production at 10 a second, and the claim: 720 s x 10 x 10%.
    EXPECT_NEAR(timeline.number(6, "total") - timeline.number(5, "total"), 600 + 720, 10);
    EXPECT_NEAR(timeline.number(6, "from_offline"), 720, 10) << "the claim is offline income";
    EXPECT_EQ(timeline.number(5, "from_offline"), 0);
}

TEST_F(SimulateSessionTest, ARunThatStallsSaysFromWhenAndForHowLong) {
    Player player;
    ASSERT_EQ(player.play("exit\n").status, 0);
    player.editSave("UPDATE itemTable SET level = CASE id WHEN 3 THEN 4 ELSE 0 END");
    const SessionOutput out =
        simulate("2 --strategy none --taps-per-second 0 --data-dir " + player.documents().string());
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_TRUE(out.lines[1].starts_with("stalls: longest without a purchase: 2.0 h (0:00:00 to 2:00:00); "
                                         "production grows by less than 2% an hour after 0:00:00 ("))
        << out.lines[1];
}

TEST_F(SimulateSessionTest, ComparedRunsShareOneTableWithTheirNamesAndOneChart) {
    const SessionOutput out = simulate("0.1 --compare taps-per-second=1,10");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_TRUE(out.lines[0].starts_with("Played 2 runs of 0.1 virtual hours in ")) << out.lines[0];
    EXPECT_TRUE(out.lines[1].starts_with("taps-per-second=1: stalls: ")) << out.lines[1];
    EXPECT_TRUE(out.lines[2].starts_with("taps-per-second=10: stalls: ")) << out.lines[2];

    const Csv timeline = Csv::read(report() / "timeline.csv");
    ASSERT_EQ(timeline.header.front(), "run");
    std::map<std::string, std::vector<double>> taps;
    for (std::size_t i = 0; i < timeline.rows.size(); ++i)
        taps[timeline.rows[i][0]].push_back(timeline.number(i, "taps"));
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps["taps-per-second=1"], (std::vector<double>{0, 60, 120, 180, 240, 300, 360}));
    EXPECT_EQ(taps["taps-per-second=10"], (std::vector<double>{0, 600, 1200, 1800, 2400, 3000, 3600}));
    const Csv purchases = Csv::read(report() / "purchases.csv");
    ASSERT_EQ(purchases.header.front(), "run");
    std::set<std::string> buyers;
    for (const auto& row : purchases.rows) buyers.insert(row[0]);
    EXPECT_EQ(buyers, (std::set<std::string>{"taps-per-second=1", "taps-per-second=10"}));

    EXPECT_EQ(engine::testing::pngSize(report() / "report.png"), std::make_pair(1900u, 1090u + 44u))
        << "one chart, a heading line pair more for the second run";
    EXPECT_FALSE(fs::exists(report() / "taps-per-second=1"));
}

// The report draws with Cairo in a program of its own: the game has none of it.
TEST_F(SimulateSessionTest, TheGameNeitherLinksCairoNorLoadsIt) {
    const SessionOutput linked = runShellCommand("ldd " + std::string(VORPIDO_BINARY), dir_.path() / "ldd-errors");
    ASSERT_EQ(linked.status, 0);
    ASSERT_FALSE(linked.lines.empty());
    for (const std::string& line : linked.lines)
        for (const char* library : {"libcairo", "libpixman", "libxcb-render"})
            EXPECT_EQ(line.find(library), std::string::npos) << line;
    const SessionOutput helped = runVorpido("--help", dir_.path());
    EXPECT_EQ(helped.status, 0);
    EXPECT_NE(std::find(helped.lines.begin(), helped.lines.end(),
                        "  --compare OPTION=V,V   play once per value of strategy, taps-per-second or away-hours"),
              helped.lines.end())
        << "the game's own --help still tells of the simulation";
}

// Every column of `recorded` is in `played`, under its name, with the same
// text in every row: further columns may come beside them.
void expectSameColumns(const Csv& played, const Csv& recorded, const std::string& file) {
    ASSERT_EQ(played.rows.size(), recorded.rows.size()) << file;
    for (const std::string& name : recorded.header) {
        const std::size_t column = played.column(name);
        ASSERT_LT(column, played.header.size()) << file << " has no column " << name;
        const std::size_t was = recorded.column(name);
        for (std::size_t row = 0; row < recorded.rows.size(); ++row)
            ASSERT_EQ(played.rows[row][column], recorded.rows[row][was]) << file << ", " << name << ", row " << row;
    }
}

// The run recorded before the bot's session was made cheaper: half an hour of
// greedy play, a night away, an hour more.
TEST_F(SimulateSessionTest, TheSameSeedPlaysAsTheRunRecordedBeforeTheSpeedWork) {
    const SessionOutput out = simulate("25 --away-hours 23.5 --seed 1");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors[0]);
    const fs::path recorded = fs::path(VORPIDO_FIXTURES) / "simulate";
    for (const char* table : {"timeline", "purchases"}) {
        const std::string file = std::string(table) + ".csv";
        expectSameColumns(Csv::read(report() / file), Csv::read(recorded / ("greedy-25h-away-23.5h-seed-1-" + file)),
                          file);
    }
}

struct BadRun {
    const char* name;
    const char* options;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadSimulationRunTest : public SimulateSessionTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BadSimulationRunTest, SaysSoInOneLineExitsTwoAndWritesNothing) {
    std::ofstream(dir_.path() / "plain-file") << "not a directory";
    std::string options = GetParam().options;
    // FILE stands for the path of a plain file. FILE/report then lies below something that is not
    // a directory, and FILE-missing becomes a neighbouring path that does not exist. Only the
    // first FILE in the options is replaced.
    if (const auto at = options.find("FILE"); at != std::string::npos)
        options.replace(at, 4, (dir_.path() / "plain-file").string());
    const SessionOutput out = runVorpido(options, dir_.path());
    EXPECT_EQ(out.status, 2);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_TRUE(out.errors[0].starts_with("vorpido: ")) << out.errors[0];
    EXPECT_TRUE(out.lines.empty());
    EXPECT_FALSE(fs::exists(report()));
    // None of the cases names the fixture's report path, so economy-report is looked for as well.
    EXPECT_FALSE(fs::exists(dir_.path() / "economy-report"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSimulationRunTest,
                         ::testing::Values(BadRun{"UnknownStrategy", "--simulate 1 --strategy lazy"},
                                           BadRun{"NegativeHours", "--simulate -1"},
                                           BadRun{"WordsForHours", "--simulate two"},
                                           BadRun{"NegativeRate", "--simulate 1 --taps-per-second -5"},
                                           BadRun{"WordsForRate", "--simulate 1 --taps-per-second fast"},
                                           BadRun{"ReportUnderAFile", "--simulate 1 --report FILE/report"},
                                           BadRun{"NoSaveInTheDataDirectory", "--simulate 1 --data-dir FILE-missing"},
                                           BadRun{"UnknownOption", "--simulate 1 --fast"},
                                           BadRun{"WithAScript", "--simulate 1 --headless --script -"},
                                           BadRun{"CompareOneValue", "--simulate 1 --compare taps-per-second=5"},
                                           BadRun{"CompareWhatCannotBe", "--simulate 1 --compare report=a,b"},
                                           BadRun{"CompareAWrongValue", "--simulate 1 --compare strategy=greedy,lazy"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
