#pragma once
// Reading a column of a row record. A saved game edited by hand may hold a
// text where a number belongs, or the reverse; such a value reads as the
// fallback instead of stopping the game, and so does a number that is not
// finite (it would spread into every sum).
#include "game/app/models/SqliteStatement.hpp"

#include <cmath>
#include <string>

namespace vorpido {

inline double numberIn(const Record& row, const std::string& column, double fallback = 0) {
    const auto found = row.find(column);
    if (found == row.end() || !found->is_number()) return fallback;
    const double value = found->get<double>();
    return std::isfinite(value) ? value : fallback;
}

inline std::string textIn(const Record& row, const std::string& column) {
    const auto found = row.find(column);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace vorpido
