#pragma once
// Reading a column of a row record. A saved game edited by hand may hold a
// text where a number belongs, or the reverse; such a value reads as the
// fallback instead of stopping the game.
#include "game/app/models/SqliteStatement.hpp"

#include <string>

namespace vorpido {

inline double numberIn(const Record& row, const std::string& column, double fallback = 0) {
    const auto found = row.find(column);
    return found != row.end() && found->is_number() ? found->get<double>() : fallback;
}

inline std::string textIn(const Record& row, const std::string& column) {
    const auto found = row.find(column);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace vorpido
