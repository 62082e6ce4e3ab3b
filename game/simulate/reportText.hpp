#pragma once
// The report's own words for times and axes; its amounts are the game's own
// format::amountText.
#include <string>

namespace vorpido::simulate {

// "h:mm:ss" of a number of seconds, the hours running past 24.
std::string clockText(double seconds);
// A tick label on a logarithmic axis: 10 to the power, as the game writes it.
std::string decadeText(int exponent);
// "1.5 h", "45 min" or "20 s": a stretch of time in its largest fitting unit.
std::string spanText(double seconds);

} // namespace vorpido::simulate
