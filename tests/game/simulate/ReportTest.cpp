// The report's CSV tables and the chart's labels.
#include "game/simulate/reportChart.hpp"
#include "game/simulate/reportTables.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vorpido::simulate {
namespace {

// Compares the CSV writers, the chart's label texts and the first-purchase lookup with literal
// expected values. The table tests and the lookup share this one hand-made record, so a change to
// its items, rows or purchase has to be carried into the expected strings. Its second item has a
// comma and quotes in its name to force CSV quoting, and has no purchase, which the lookup test
// relies on.
EconomyRecord smallRecord() {
    EconomyRecord record;
    record.items = {{3, "Auto Feeder"}, {22, "10XL, \"T\"-Shirt"}};
    record.rows = {{0, 0, 0, 0, {0, 0}}, {60, 12.5, 0.1, 300, {1, 0}}};
    record.purchases = {{41.2, 3, "Auto Feeder", 1, 50}};
    return record;
}

TEST(ReportTablesTest, TheTimelineHasARowAMinuteWithEveryItemsLevel) {
    std::ostringstream out;
    writeTimeline(smallRecord(), out);
    EXPECT_EQ(out.str(), "time_s,total,production_per_s,taps,Auto Feeder,\"10XL, \"\"T\"\"-Shirt\"\n"
                         "0,0,0,0,0,0\n"
                         "60,12.5,0.1,300,1,0\n");
}

TEST(ReportTablesTest, PurchasesHaveTimeItemLevelAndPrice) {
    std::ostringstream out;
    writePurchases(smallRecord(), out);
    EXPECT_EQ(out.str(), "time_s,item,level,price\n41.2,Auto Feeder,1,50\n");
}

TEST(ReportChartTest, LabelsReadAsAPlayerWouldSayThem) {
    const std::vector<std::pair<int, const char*>> decades = {
        {-2, "0.01"}, {-1, "0.1"}, {0, "1"}, {2, "100"}, {3, "1k"}, {7, "10M"}, {11, "100B"}, {12, "1T"}, {15, "1e15"}};
    for (const auto& [exponent, label] : decades) EXPECT_EQ(decadeText(exponent), label) << exponent;
    EXPECT_EQ(clockText(0), "0:00:00");
    // 3725.4 s is 3600 + 120 + 5.4, and the fraction is dropped. Hours run on past 24 instead of
    // turning into days.
    EXPECT_EQ(clockText(3725.4), "1:02:05");
    EXPECT_EQ(clockText(49 * 3600), "49:00:00");
}

TEST(EconomyRecordTest, FirstPurchaseIsTheEarliestOfThatItem) {
    EconomyRecord record = smallRecord();
    record.purchases.push_back({90, 3, "Auto Feeder", 2, 65});
    EXPECT_EQ(record.firstPurchase(3), 41.2);
    EXPECT_EQ(record.firstPurchase(22), std::nullopt);
}

} // namespace
} // namespace vorpido::simulate
