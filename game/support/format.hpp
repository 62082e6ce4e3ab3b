#pragma once
// How the game writes numbers and times.
#include <string>
#include <string_view>

namespace vorpido::format {

// A number as the game shows it: at most 14 significant digits ("%.14g"),
// exponent notation from 1e14 on; "inf", "-inf" and "nan" for the rest.
std::string numberText(double value);

// Commas between groups of three in the leading run of digits (after an
// optional minus sign); whatever follows that run is left as it is.
std::string formatPrice(std::string_view text);
std::string formatPrice(double value);

// Every digit, no decimals, no exponent ("%.0f": halves go to the even neighbour).
std::string getFlatNum(double value);

// A whole count as the player reads it (totals, prices, rewards): every digit
// with commas up to 15 digits (all a double holds exactly); past that, where
// more digits would be noise, the first digits with a short-scale name
// ("1.234 quintillion", three decimals at most, cut rather than rounded up, so
// a total never looks larger than it is), and past the names the same digits
// with their power of ten ("1.797e308"). "infinite" and "?" for what has no
// digits.
std::string countText(double value);
// A count that may carry a fraction (production per second, effects, gains):
// as countText, but a fraction below 10^14 keeps up to three decimals, and no
// more than fourteen digits in all, so float noise never shows ("0.3", "12.5").
std::string amountText(double value);

// floor(value * 10^places + 0.5) / 10^places.
double round(double value);
double round(double value, int places);

struct TimeParts {
    double day = 0, hour = 0, min = 0, sec = 0;
};
// Whole days, hours and minutes; `sec` keeps any fraction. Remainders are
// floored, so they are never negative.
TimeParts formatTimeFromSec(double seconds);

} // namespace vorpido::format
