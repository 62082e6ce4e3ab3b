#include "game/simulate/reportText.hpp"

#include "game/support/format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorpido::simulate {

std::string clockText(double seconds) {
    const long whole = std::lround(std::max(seconds, 0.0));
    char words[32];
    std::snprintf(words, sizeof words, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return words;
}

std::string decadeText(int exponent) { return format::amountText(std::pow(10.0, exponent)); }

std::string spanText(double seconds) {
    char words[32];
    if (seconds >= 3600) std::snprintf(words, sizeof words, "%g h", std::round(seconds / 360) / 10);
    else if (seconds >= 60) std::snprintf(words, sizeof words, "%g min", std::round(seconds / 60));
    else std::snprintf(words, sizeof words, "%g s", std::round(seconds));
    return words;
}

} // namespace vorpido::simulate
