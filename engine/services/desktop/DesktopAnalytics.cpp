#include "engine/services/desktop/DesktopAnalytics.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/services/TraceLines.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& cachesDirectory, Trace& trace)
    : file_(cachesDirectory / "analytics.jsonl"), trace_(trace) {}

// Analytics never holds the game up: a file that cannot be written drops the event.
void DesktopAnalytics::append(const std::string& line) const {
    std::error_code ignored;
    // The error code overload keeps a failed directory creation from throwing; the write below
    // then fails silently.
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // The stream lives for this statement only, so the line is flushed and the file closed before
    // append returns.
    std::ofstream(file_, std::ios::app) << line << '\n';
}

void DesktopAnalytics::startUsage(const std::string& key) {
    traceline::analyticsStartUsage().printTo(trace_);
    append(jsonText({{"category", "start"}, {"service", "usage"}, {"hasKey", !key.empty()}}));
}

void DesktopAnalytics::startGame(const std::string& gameKey, const std::string& secretKey, const std::string& build) {
    traceline::analyticsStartGame(build).printTo(trace_);
    append(jsonText({{"category", "start"},
                     {"service", "game"},
                     {"build", build},
                     {"hasKey", !gameKey.empty() && !secretKey.empty()}}));
}

void DesktopAnalytics::designEvent(const std::string& eventId, std::optional<double> value, const std::string& area) {
    traceline::analyticsDesign(eventId, value, area).printTo(trace_);
    nlohmann::json event{{"category", "design"}, {"eventId", eventId}, {"area", area}};
    // An event without a value still gets the field, as null, so design lines share one shape.
    event["value"] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    append(jsonText(event));
}

} // namespace engine
