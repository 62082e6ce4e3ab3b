#pragma once
// Analytics on a desktop: every call becomes one JSON line appended to
// "analytics.jsonl" in the caches directory. Keys are neither written nor
// traced; a line only says whether one was given.
#include "engine/core/Trace.hpp"
#include "engine/services/AnalyticsService.hpp"

#include <filesystem>

namespace engine {

class DesktopAnalytics : public AnalyticsService {
public:
    DesktopAnalytics(const std::filesystem::path& cachesDirectory, Trace& trace);

    void startUsage(const std::string& key) override;
    void startGame(const std::string& gameKey, const std::string& secretKey, const std::string& build) override;
    void designEvent(const std::string& eventId, std::optional<double> value, const std::string& area) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void append(const std::string& line) const;

    std::filesystem::path file_;
    Trace& trace_;
};

} // namespace engine
