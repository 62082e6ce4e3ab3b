#pragma once
// Moving a saved game between data directories from the command line:
// --export-save writes a consistent copy of data.db to a new file (or over
// an earlier export), --import-save checks a file and installs what the save
// format holds of it, keeping the current save as a backup. A file that is
// not a sound saved game is refused and nothing changes; so is an import
// while the game plays on the same save.
#include "engine/backend/Application.hpp"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vorpido::saveTransfer {

int exportSave(const std::filesystem::path& documents, const std::filesystem::path& file, std::ostream& out,
               std::ostream& errors);
int importSave(const std::filesystem::path& documents, const std::string& version, int64_t calendarSeconds,
               const std::filesystem::path& file, std::ostream& out, std::ostream& errors);

// The two options, for the application's command line.
std::vector<engine::GameTool> tools(const std::string& version);

} // namespace vorpido::saveTransfer
