#pragma once
// The report's picture, drawn with Cairo as PNG and as SVG: total and
// production against time over the whole run and, on a logarithmic time
// axis, over its first hours with a numbered mark at each item's first
// purchase; levels bought and income by source per hour under them; the
// hours the game was closed shaded; the summary with its stalls, and the
// time to each item's first purchase. The runs of a comparison share it.
#include "game/simulate/economyRecord.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vorpido::simulate {

// False, with `problem` set, when a file could not be written.
bool writeChart(const std::vector<EconomyRecord>& runs, const std::filesystem::path& png,
                const std::filesystem::path& svg, std::string& problem);

} // namespace vorpido::simulate
