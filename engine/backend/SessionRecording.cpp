#include "engine/backend/SessionRecording.hpp"

#include "engine/core/OutsideJson.hpp"

#include <sstream>

namespace engine {
namespace fs = std::filesystem;

SessionRecording::SessionRecording(fs::path folder)
    : folder_(std::move(folder)), script_(folder_ / recording::kScript), recorder_(script_) {}

std::unique_ptr<SessionRecording> SessionRecording::begin(const fs::path& folder, const RecordingHeader& header,
                                                          const fs::path& documents, const GameHooks& hooks,
                                                          std::string& error) {
    if (const auto fault = recording::prepareFolder(folder)) {
        error = *fault;
        return nullptr;
    }
    RecordingHeader written = header;
    std::error_code missing;
    written.startsWithSave = hooks.copySave && fs::exists(documents / hooks.saveName, missing);
    if (written.startsWithSave) {
        std::ostringstream said;
        if (hooks.copySave(documents, folder / recording::kStartSave, said) != 0) {
            error = "cannot record: " + recording::saidLine(said);
            return nullptr;
        }
    }
    std::unique_ptr<SessionRecording> recording(new SessionRecording(folder));
    if (!recording->script_) {
        error = "cannot write " + (folder / recording::kScript).string();
        return nullptr;
    }
    recording::writeHeader(recording->script_, hooks.appName, written);
    return recording;
}

void SessionRecording::finish(const nlohmann::json& endState) {
    recorder_.finish();
    std::ofstream(folder_ / recording::kEndState) << jsonText(endState) << '\n';
}

} // namespace engine
