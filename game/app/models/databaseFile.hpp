#pragma once
// Checks and rescue of the database file: a file that is not a database, or
// is damaged, is kept aside under a dated name instead of being overwritten.
#include "game/app/models/SqliteConnection.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vorpido::databaseFile {

// Puts the connection into a journal mode in which a killed process never
// leaves a damaged file behind.
void configure(SqliteConnection& db);

// True when the open file is a sound database (an empty file counts).
bool isReadable(SqliteConnection& db);

// Renames the file and its journal companions to NAME.unreadable-YYYYMMDD-HHMMSS
// (local time of `calendarSeconds`) beside it; returns the new path of the
// file, or nothing when it could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, int64_t calendarSeconds);

} // namespace vorpido::databaseFile
