#pragma once
// Rotating copies of the save in backups/ beside it: one per day of play and
// one at the first start of each version, the newest five kept. Backups are
// ordered by when they were made (a sequence number in the name), not by the
// clock, so a clock that was once wrong can neither push out the backup just
// made nor keep a slot for ever. Each is a consistent copy of the open
// database, written under a temporary name and renamed, so a backup on disk
// is always whole.
#include "game/app/models/SqliteConnection.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorpido::saveBackups {

constexpr std::size_t kKept = 5;

std::filesystem::path folder(const std::filesystem::path& documents);
// The backups, the last made first.
std::vector<std::filesystem::path> list(const std::filesystem::path& documents);
// True when the last backup made is not from the day of `calendarSeconds`
// (local time) or none was made by `version`.
bool isDue(const std::filesystem::path& documents, const std::string& version, int64_t calendarSeconds);
// Copies the open save into backups/data-SEQUENCE-YYYYMMDD-HHMMSS-vVERSION.db
// and drops all but the kKept made last; returns the new backup, or nothing
// (with `problem` set) when it could not be made.
std::optional<std::filesystem::path> make(SqliteConnection& save, const std::filesystem::path& documents,
                                          const std::string& version, int64_t calendarSeconds, std::string& problem);
// Copies the open save into `file` through a temporary file beside it and a rename.
bool copyTo(SqliteConnection& save, const std::filesystem::path& file, std::string& problem);
// Removes the temporary files that copies cut short by a kill left in backups/.
void removeLeftovers(const std::filesystem::path& documents);

} // namespace vorpido::saveBackups
