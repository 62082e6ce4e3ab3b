#pragma once
// Small files beside the player's data, which a player or another program may
// have replaced by anything: only a regular file is read (a directory, FIFO
// or device is refused without blocking, nothing throws), with a size limit,
// and a file is written whole, so that a crash or a full disk leaves either
// the old file or the new one, never half.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileRead {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Missing;
    std::string contents; // when Read
    std::string problem;  // when Refused: why, for one line on standard error
};

// A regular file of at most `maxBytes`, read whole.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes a temporary file in the same directory, flushes it to the disk and
// renames it over `file`. False when any step fails (errno tells why); the
// old file is kept.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Renames `file` to FILE.unreadable-YYYYMMDD-HHMMSS (local time of
// `calendarSeconds`, numbered when taken); returns the new path, or nothing
// when it could not be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file, int64_t calendarSeconds);

// For a file that is there but could not be used (refused, malformed): keeps
// it aside, so the next write starts a new one and nothing of the old is
// lost, and tells the player on one line of standard error, after `who`.
// False when it could not be moved: it must then never be written over.
bool keepUnreadableAside(const std::filesystem::path& file, const std::string& problem, std::string_view who);

} // namespace engine
