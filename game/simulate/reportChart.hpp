#pragma once
// The report's picture, drawn with Cairo as PNG and as SVG: total and
// production on one logarithmic axis against time, a mark at each item's
// first purchase, the hours the game was closed shaded, and the table of the
// time to each item's first purchase.
#include "game/simulate/economyRecord.hpp"

#include <filesystem>
#include <string>

namespace vorpido::simulate {

// False, with `problem` set, when a file could not be written.
bool writeChart(const EconomyRecord& record, const std::filesystem::path& png, const std::filesystem::path& svg,
                std::string& problem);

// "h:mm:ss" of a number of seconds, the hours running past 24.
std::string clockText(double seconds);
// A tick label on the logarithmic axis: 0.1, 1, 10, 1k, 10M, 100B, 1T, 1e15.
std::string decadeText(int exponent);

} // namespace vorpido::simulate
