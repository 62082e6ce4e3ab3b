#pragma once
// A window session being recorded into its folder (see Recording.hpp): the
// save at launch is copied before the game opens it, inputs are written as
// they come, and the state line when the window closes.
#include "engine/backend/Application.hpp"
#include "engine/backend/Recording.hpp"
#include "engine/script/SessionRecorder.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

class SessionRecording {
public:
    // Null, with `error` set to one line, when the folder cannot take a
    // recording or the save cannot be copied.
    static std::unique_ptr<SessionRecording> begin(const std::filesystem::path& folder, const RecordingHeader& header,
                                                   const std::filesystem::path& documents, const GameHooks& hooks,
                                                   std::string& error);

    SessionRecorder& recorder() { return recorder_; }
    // The time since the last input, and end.json.
    void finish(const nlohmann::json& endState);

private:
    explicit SessionRecording(std::filesystem::path folder);

    std::filesystem::path folder_;
    std::ofstream script_;
    SessionRecorder recorder_;
};

} // namespace engine
