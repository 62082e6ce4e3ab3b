#pragma once
// Small state files: read whole with a size limit, written whole so that a
// crash or a full disk leaves either the old file or the new one, never half.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The content of a regular file of at most `maxBytes`; nothing for a missing
// file, a directory, a larger file or a read error.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes a temporary file in the same directory, flushes it to the disk and
// renames it over `file`. False when any step fails; the old file is kept.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

} // namespace engine
