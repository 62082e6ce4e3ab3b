#include "game/app/helpers/recordingHooks.hpp"

#include "game/app/helpers/saveTransfer.hpp"

#include <ctime>
#include <sstream>

namespace vorpido::recordingHooks {

void install(engine::GameHooks& hooks, const std::string& version) {
    hooks.saveName = "data.db";
    hooks.copySave = [](const std::filesystem::path& documents, const std::filesystem::path& file,
                        std::ostream& errors) {
        std::ostringstream said; // the export's own "exported to" line is not for a recording
        return saveTransfer::exportSave(documents, file, said, errors);
    };
    hooks.installSave = [version](const std::filesystem::path& documents, const std::filesystem::path& file,
                                  std::ostream& errors) {
        std::ostringstream said;
        return saveTransfer::importSave(documents, version, std::time(nullptr), file, said, errors);
    };
    // Friends and scores come from the social network, offers from the
    // promotions service.
    hooks.networkFedState = {"invite", "offerList"};
}

} // namespace vorpido::recordingHooks
