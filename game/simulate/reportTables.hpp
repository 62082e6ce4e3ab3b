#pragma once
// The report's two tables as CSV: timeline.csv (a row every minute of play)
// and purchases.csv (one row a purchase). Times are virtual seconds since the
// start; numbers are written as the game writes them.
#include "game/simulate/economyRecord.hpp"

#include <ostream>

namespace vorpido::simulate {

void writeTimeline(const EconomyRecord& record, std::ostream& out);
void writePurchases(const EconomyRecord& record, std::ostream& out);

} // namespace vorpido::simulate
