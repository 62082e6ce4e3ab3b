#pragma once
// Opening the save: a file that is damaged or not a database is kept aside
// under a dated name; a file that is only out of reach (a full disk, a lock,
// a read-only folder, something odd in its place) is never touched.
#include "game/app/models/SqliteConnection.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vorpido::databaseFile {

struct Opened {
    enum class State {
        Ready,       // open for reading and writing
        Snapshot,    // read as it stands, takes no writes
        Unreachable, // closed: cannot be read
        Damaged,     // closed: corrupt or not a database
        Foreign,     // closed, untouched: another program's database
        Newer,       // closed, untouched: a newer version's save
    };
    State state = State::Unreachable;
    std::string problem; // why it is not Ready, in words for the player
};

// Opens `file` on `db` and checks it, also against the save format; a file
// that is not this version's save is closed before anything is written.
// `attempts` > 1 retries a lock or an I/O error after a short pause.
Opened open(SqliteConnection& db, const std::filesystem::path& file, int attempts);

// Why a statement could not write, from its result code, in words for the player.
std::string writeProblem(const SqliteConnection& db, int resultCode);

// Renames the file and its journal companions to NAME.unreadable-YYYYMMDD-HHMMSS
// (local time of `calendarSeconds`) beside it; returns the new path of the
// file, or nothing when it could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, int64_t calendarSeconds);

} // namespace vorpido::databaseFile
