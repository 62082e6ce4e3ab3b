#pragma once
// The panels of the report's picture, each drawn into its box: food and
// production against time, first purchases, purchases and income by source
// per stretch of time. One run draws in the report's colours; the runs of a
// comparison each in a colour of their own.
#include "game/simulate/chartScales.hpp"
#include "game/simulate/economyRecord.hpp"

#include <vector>

namespace vorpido::simulate {

using Runs = std::vector<EconomyRecord>;

// The colour of a run's lines: the total's, and the production's beside it.
Colour totalColour(const Runs& runs, std::size_t run);
Colour productionColour(const Runs& runs, std::size_t run);
Colour incomeColour(IncomeSource source);

// Grid, tick labels and title of a panel's time axis.
void drawTimeAxis(Canvas& canvas, const TimeScale& time);
// The hours away of every day, shaded, when all runs close the game alike.
void drawAwayBands(Canvas& canvas, const TimeScale& time, const Runs& runs);
// The amount axis that holds every run's total and production.
AmountScale growthScale(const Box& box, const Runs& runs);
// Total and production of every run, with the amount axis's grid and labels;
// a series that is never above zero is named in the panel instead.
void drawGrowth(Canvas& canvas, const TimeScale& time, const AmountScale& amounts, const Runs& runs);
// A dot on the total line at each item's first purchase; alone, with the
// item's number in lanes above the panel.
void drawFirstPurchases(Canvas& canvas, const TimeScale& time, const AmountScale& amounts, const Runs& runs);
// Levels bought per stretch (bars alone, steps in a comparison).
void drawPurchasesPerStretch(Canvas& canvas, const TimeScale& time, const Runs& runs);
// Shares of each stretch's income by source (stacked alone; in a comparison
// each run's share from taps).
void drawIncomeShares(Canvas& canvas, const TimeScale& time, const Runs& runs);

// How long a stretch of those two panels is: an hour, or more for long runs.
double stretchSeconds(double endSeconds);

} // namespace vorpido::simulate
