#pragma once
// The report's two tables as CSV: timeline.csv (a row every minute of play)
// and purchases.csv (one row a purchase). Times are virtual seconds since the
// start; numbers are written as the game writes them. The runs of a
// comparison share one table, each row led by its run's name.
#include "game/simulate/economyRecord.hpp"

#include <ostream>
#include <vector>

namespace vorpido::simulate {

void writeTimeline(const std::vector<EconomyRecord>& runs, std::ostream& out);
void writePurchases(const std::vector<EconomyRecord>& runs, std::ostream& out);

} // namespace vorpido::simulate
