#pragma once
// The folder of a recorded window session, which a headless replay plays
// again: start.db (the save at launch), session.script (every input at the
// step it happened, under a header of comment lines naming how the session
// was launched) and end.json (the `state` line when the window closed).
#include <cstdint>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

struct RecordingHeader {
    std::string version;
    uint64_t seed = 1;
    int64_t clock = 0;
    std::string device;
    bool houseAds = true;
    // The network services the session could reach; their answers are not
    // recorded, so a replay cannot meet them again.
    std::vector<std::string> network;
    // False for a first launch: there was no save to copy into start.db.
    bool startsWithSave = true;
};

namespace recording {

inline constexpr const char* kStartSave = "start.db";
inline constexpr const char* kScript = "session.script";
inline constexpr const char* kEndState = "end.json";

// Makes `folder` for a new recording. Why it cannot, when it cannot: a
// folder that already holds a recording is never written over.
std::optional<std::string> prepareFolder(const std::filesystem::path& folder);

void writeHeader(std::ostream& script, const std::string& appName, const RecordingHeader& header);
// Reads the header lines at the top of a script; throws std::runtime_error
// naming what is missing or malformed.
RecordingHeader readHeader(std::istream& script);

// Why `folder` cannot be replayed (no script, or no save where its header
// says there was one), or nothing. A
// folder without end.json can still be played (a session that crashed), but
// there is nothing to compare the result with.
std::optional<std::string> faultOfFolder(const std::filesystem::path& folder, const RecordingHeader& header);

// The first field, in name order, whose value differs between the two state
// lines (a field in only one counts), leaving out `skipped`; nothing when
// they agree.
std::optional<std::string> firstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed,
                                           const std::vector<std::string>& skipped);

// What a save hook said on its error stream, without the line's end.
std::string saidLine(const std::ostringstream& said);

} // namespace recording
} // namespace engine
