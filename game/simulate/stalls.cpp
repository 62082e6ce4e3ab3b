#include "game/simulate/stalls.hpp"

#include "game/simulate/reportText.hpp"
#include "game/support/format.hpp"

#include <cmath>
#include <cstdio>

namespace vorpido::simulate {
namespace {

constexpr double kHour = 3600;

Stretch longestWithoutPurchase(const EconomyRecord& record) {
    const double start = record.rows.empty() ? 0 : record.rows.front().seconds;
    const double end = record.rows.empty() ? 0 : record.rows.back().seconds;
    Stretch longest{start, start};
    double since = start;
    for (const Purchase& purchase : record.purchases) {
        if (purchase.seconds - since > longest.to - longest.from) longest = {since, purchase.seconds};
        since = purchase.seconds;
    }
    if (end - since > longest.to - longest.from) longest = {since, end};
    return longest;
}

// Walking back from the end, the last row from which the average growth an
// hour to the end reaches the rate; the stall starts at the row after it.
std::optional<std::size_t> slowGrowthRow(const EconomyRecord& record) {
    if (record.rows.size() < 2) return std::nullopt;
    const double rate = record.options.stallGrowthPercent / 100;
    const TimelineRow& last = record.rows.back();
    std::optional<std::size_t> from;
    for (std::size_t i = record.rows.size() - 1; i-- > 0;) {
        const TimelineRow& row = record.rows[i];
        const double hours = (last.seconds - row.seconds) / kHour;
        const bool growing = row.ops <= 0 ? last.ops > 0 : std::pow(last.ops / row.ops, 1 / hours) - 1 >= rate;
        if (growing) return from;
        from = i;
    }
    return from;
}

} // namespace

Stalls findStalls(const EconomyRecord& record) {
    Stalls stalls;
    stalls.longestWithoutPurchase = longestWithoutPurchase(record);
    if (const auto row = slowGrowthRow(record)) {
        stalls.slowGrowthFrom = record.rows[*row].seconds;
        stalls.opsThen = record.rows[*row].ops;
        stalls.opsAtEnd = record.rows.back().ops;
    }
    return stalls;
}

std::string stallSummary(const EconomyRecord& record, const Stalls& stalls) {
    const Stretch& gap = stalls.longestWithoutPurchase;
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.1f h", gap.hours());
    std::string text = "longest without a purchase: " + std::string(hours) + " (" + clockText(gap.from) + " to " +
                       clockText(gap.to) + "); ";
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g%%", record.options.stallGrowthPercent);
    if (!stalls.slowGrowthFrom) return text + "production grows by " + rate + " an hour or more to the end";
    return text + "production grows by less than " + rate + " an hour after " + clockText(*stalls.slowGrowthFrom) +
           " (" + format::amountText(stalls.opsThen) + " to " + format::amountText(stalls.opsAtEnd) +
           " food per second)";
}

} // namespace vorpido::simulate
