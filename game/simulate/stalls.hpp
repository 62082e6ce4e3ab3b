#pragma once
// Where an economy stops moving: the longest stretch without a purchase, and
// the time after which production grows by less than a chosen rate an hour.
#include "game/simulate/economyRecord.hpp"

#include <optional>
#include <string>

namespace vorpido::simulate {

struct Stretch {
    double from = 0, to = 0; // virtual seconds
    double hours() const { return (to - from) / 3600; }
};

struct Stalls {
    Stretch longestWithoutPurchase; // from the start or a purchase to the next purchase or the end
    // The earliest row from which production, to the end, never again grows
    // by the stall rate an hour on average; none when it does up to the end.
    std::optional<double> slowGrowthFrom;
    double opsThen = 0, opsAtEnd = 0;
};

Stalls findStalls(const EconomyRecord& record);

// "longest without a purchase: 18.0 h (12:00:00 to 30:00:00); production
// grows by less than 2% an hour after 10:12:00 (…)", for the summary.
std::string stallSummary(const EconomyRecord& record, const Stalls& stalls);

} // namespace vorpido::simulate
