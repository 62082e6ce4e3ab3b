#pragma once
// The usage-analytics and game-analytics services. Sending never waits.
// Trace: `analytics start usage`, `analytics start game BUILD`,
// `analytics design ID VALUE AREA` (VALUE empty when there is none).
#include <optional>
#include <string>

namespace engine {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void startUsage(const std::string& key) = 0;
    virtual void startGame(const std::string& gameKey, const std::string& secretKey, const std::string& build) = 0;
    virtual void designEvent(const std::string& eventId, std::optional<double> value, const std::string& area) = 0;
};

} // namespace engine
