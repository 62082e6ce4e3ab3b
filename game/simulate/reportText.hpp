#pragma once
// The words and numbers of the report, in the game's own number style.
#include <string>

namespace vorpido::simulate {

// "h:mm:ss" of a number of seconds, the hours running past 24.
std::string clockText(double seconds);
// A count of food as the game writes it ("1,234,567", "3.091 quadrillion"),
// and a fraction below one as its digits ("0.2").
std::string amountText(double value);
// A tick label on a logarithmic axis: 10 to the power, as amountText writes it.
std::string decadeText(int exponent);
// "1.5 h", "45 min" or "20 s": a stretch of time in its largest fitting unit.
std::string spanText(double seconds);

} // namespace vorpido::simulate
