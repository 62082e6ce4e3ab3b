#pragma once
// One game per saved game: a session, or an import, holds a lock file in the
// data folder while it runs, and a second one on the same folder stops
// before it touches the save.
#include "engine/backend/Application.hpp"

#include <filesystem>
#include <string>

namespace vorpido::oneGamePerSave {

constexpr const char* kLockFile = "data.db.lock";

// The line a second launch shows.
std::string alreadyRunning(const std::filesystem::path& documents);

engine::DataFolderGuard guard();

} // namespace vorpido::oneGamePerSave
