#pragma once
// The save format in one place: every table of data.db, its columns with
// their declared types and what a value of each may be, and the format's
// version (PRAGMA user_version). The models create their tables from it,
// import copies exactly these tables and columns, and the tests read it.
// A save without a version is this format, stamped on its first write.
#include "game/app/models/SqliteConnection.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpido::saveSchema {

constexpr int kVersion = 1;

// What a stored value may be, as the model that reads it accepts it.
enum class Kind {
    Key,         // a whole number that names the row
    TextKey,     // a text that names the row
    Number,      // a finite number
    WholeNumber, // a finite whole number, zero or more
    Text,        // a text (a column declared STRING may turn a numeric text into a number)
    Record,      // a JSON object as text
};

struct Column {
    std::string name;
    std::string type; // SQLite column definition, e.g. "INTEGER DEFAULT 0"
    Kind kind;
};

struct Table {
    std::string name;
    std::vector<Column> columns;
    bool required; // a saved game always has it; the rest come with the features that fill them
};

const std::vector<Table>& tables();
// The game's own table of that name; throws std::out_of_range for any other.
const Table& table(std::string_view name);
std::string createStatement(const Table& table);

// What a database file holds, as far as the game is concerned.
enum class Fit {
    Empty,   // no tables yet: a new save
    Save,    // the game's tables, in this format or an older one
    Newer,   // the game's tables, written by a newer version
    Foreign, // tables, none of them the game's: another program's file
};
struct Reading {
    Fit fit = Fit::Empty;
    int version = 0;
};
Reading read(SqliteConnection& db);

// Why `value` (absent = NULL) cannot stand in `column`, or nothing when it can.
std::optional<std::string> valueFault(const Column& column, const nlohmann::json* value);

} // namespace vorpido::saveSchema
