// The report's CSV tables, its labels, and the stalls its summary names.
#include "game/simulate/reportTables.hpp"
#include "game/simulate/reportText.hpp"
#include "game/simulate/stalls.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vorpido::simulate {
namespace {

EconomyRecord smallRecord() {
    EconomyRecord record;
    record.items = {{3, "Auto Feeder"}, {22, "10XL, \"T\"-Shirt"}};
    record.rows = {{0, 0, 0, 0, {0, 0}, {}}, {60, 12.5, 0.1, 300, {1, 0}, {310, 2.5, 0, 0, 0}}};
    record.purchases = {{41.2, 3, "Auto Feeder", 1, 50}};
    return record;
}

TEST(ReportTablesTest, TheTimelineHasARowAMinuteWithIncomeBySourceAndEveryItemsLevel) {
    std::ostringstream out;
    writeTimeline({smallRecord()}, out);
    EXPECT_EQ(out.str(), "time_s,total,production_per_s,taps,from_taps,from_production,from_offline,from_premium,"
                         "from_rewards,Auto Feeder,\"10XL, \"\"T\"\"-Shirt\"\n"
                         "0,0,0,0,0,0,0,0,0,0,0\n"
                         "60,12.5,0.1,300,310,2.5,0,0,0,1,0\n");
}

TEST(ReportTablesTest, PurchasesHaveTimeItemLevelAndPrice) {
    std::ostringstream out;
    writePurchases({smallRecord()}, out);
    EXPECT_EQ(out.str(), "time_s,item,level,price\n41.2,Auto Feeder,1,50\n");
}

TEST(ReportTablesTest, ComparedRunsShareOneTableLedByTheRunsName) {
    EconomyRecord slow = smallRecord(), fast = smallRecord();
    slow.run = "taps-per-second=1";
    fast.run = "taps-per-second=20";
    fast.purchases[0].seconds = 3;
    std::ostringstream timeline, purchases;
    writeTimeline({slow, fast}, timeline);
    writePurchases({slow, fast}, purchases);
    EXPECT_TRUE(timeline.str().starts_with("run,time_s,total,")) << timeline.str();
    EXPECT_NE(timeline.str().find("\ntaps-per-second=1,60,12.5,"), std::string::npos);
    EXPECT_NE(timeline.str().find("\ntaps-per-second=20,60,12.5,"), std::string::npos);
    EXPECT_EQ(purchases.str(), "run,time_s,item,level,price\n"
                               "taps-per-second=1,41.2,Auto Feeder,1,50\n"
                               "taps-per-second=20,3,Auto Feeder,1,50\n");
}

TEST(ReportTextTest, LabelsAreInTheGamesNumberStyle) {
    const std::vector<std::pair<int, const char*>> decades = {{-2, "0.01"},
                                                              {-1, "0.1"},
                                                              {0, "1"},
                                                              {3, "1,000"},
                                                              {12, "1,000,000,000,000"},
                                                              {14, "100,000,000,000,000"},
                                                              {15, "1 quadrillion"},
                                                              {19, "10 quintillion"}};
    for (const auto& [exponent, label] : decades) EXPECT_EQ(decadeText(exponent), label) << exponent;
    EXPECT_EQ(clockText(0), "0:00:00");
    EXPECT_EQ(clockText(3725.4), "1:02:05");
    EXPECT_EQ(clockText(49 * 3600), "49:00:00");
    EXPECT_EQ(spanText(10), "10 s");
    EXPECT_EQ(spanText(600), "10 min");
    EXPECT_EQ(spanText(3 * 3600), "3 h");
}

TEST(EconomyRecordTest, FirstPurchaseIsTheEarliestOfThatItem) {
    EconomyRecord record = smallRecord();
    record.purchases.push_back({90, 3, "Auto Feeder", 2, 65});
    EXPECT_EQ(record.firstPurchase(3), 41.2);
    EXPECT_EQ(record.firstPurchase(22), std::nullopt);
}

// Hourly rows of production, purchases at the given hours.
EconomyRecord hourly(const std::vector<double>& ops, const std::vector<double>& purchaseHours) {
    EconomyRecord record;
    for (std::size_t hour = 0; hour < ops.size(); ++hour)
        record.rows.push_back({3600.0 * static_cast<double>(hour), 1000, ops[hour], 0, {}, {}});
    for (const double hour : purchaseHours) record.purchases.push_back({hour * 3600, 1, "Nanny", 1, 10});
    return record;
}

TEST(StallsTest, ARunThatStallsNamesItsLongestGapAndWhenProductionStoppedGrowing) {
    // Doubling for three hours, then 1% an hour: below the default 2%.
    const EconomyRecord record = hourly({1, 2, 4, 8, 8.08, 8.16, 8.24, 8.32}, {0.5, 1.5, 2.5, 3});
    const Stalls stalls = findStalls(record);
    EXPECT_EQ(stalls.longestWithoutPurchase.from, 3 * 3600.0);
    EXPECT_EQ(stalls.longestWithoutPurchase.to, 7 * 3600.0);
    ASSERT_TRUE(stalls.slowGrowthFrom);
    EXPECT_EQ(*stalls.slowGrowthFrom, 3 * 3600.0);
    EXPECT_EQ(stallSummary(record, stalls),
              "longest without a purchase: 4.0 h (3:00:00 to 7:00:00); production grows by less than 2% an hour "
              "after 3:00:00 (8 to 8.32 food per second)");
}

TEST(StallsTest, ALateJumpMovesTheStallAfterIt) {
    EconomyRecord record = hourly({1, 2, 2, 2, 4, 4, 4}, {1, 4});
    record.options.stallGrowthPercent = 5;
    EXPECT_EQ(findStalls(record).slowGrowthFrom, 4 * 3600.0);
    EXPECT_EQ(findStalls(record).longestWithoutPurchase.hours(), 3.0) << "from hour 1 to 4, and from 4 to 6";
}

TEST(StallsTest, ProductionGrowingToTheEndIsNoStall) {
    const EconomyRecord record = hourly({1, 2, 4, 8}, {});
    const Stalls stalls = findStalls(record);
    EXPECT_FALSE(stalls.slowGrowthFrom);
    EXPECT_EQ(stalls.longestWithoutPurchase.hours(), 3.0) << "no purchase at all: the whole run";
    EXPECT_TRUE(stallSummary(record, stalls).ends_with("production grows by 2% an hour or more to the end"));
}

TEST(StallsTest, NoProductionAtAllStallsFromTheStart) {
    EXPECT_EQ(findStalls(hourly({0, 0, 0}, {})).slowGrowthFrom, 0.0);
}

} // namespace
} // namespace vorpido::simulate
