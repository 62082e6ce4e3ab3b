#include "game/app/helpers/oneGamePerSave.hpp"

namespace vorpido::oneGamePerSave {

std::string alreadyRunning(const std::filesystem::path& documents) {
    return "Vorpido is already running with this save (" + documents.string() +
           "); switch to that game, or close it first.";
}

engine::DataFolderGuard guard() { return {kLockFile, "Vorpido is already running", alreadyRunning}; }

} // namespace vorpido::oneGamePerSave
