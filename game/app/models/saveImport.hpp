#pragma once
// The checks of a file offered as a saved game, and the copy that takes from
// it only what the save format holds: the game's tables and columns, each
// value checked as the models check what they read. No trigger, view or
// other object of the file comes along. Callable on any database, or on a
// file's bytes, so the checks can be driven with arbitrary input.
#include "game/app/models/SqliteConnection.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vorpido::saveImport {

// Copies `source` into `fresh` (an empty database) in one transaction and
// stamps it with the format's version. Returns why it cannot be imported, in
// words for the player, or nothing when `fresh` now holds the saved game.
std::optional<std::string> copyChecked(SqliteConnection& source, SqliteConnection& fresh);

// The same on the bytes of a database file, into a database in memory.
std::optional<std::string> faultOfBytes(std::string_view bytes);

} // namespace vorpido::saveImport
