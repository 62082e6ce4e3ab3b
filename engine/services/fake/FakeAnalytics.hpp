#pragma once
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/fake/CallLog.hpp"

namespace engine::fake {

// Records the events; keeps the keys apart so a test can check them without
// their ever entering a call line.
class FakeAnalytics : public AnalyticsService, public CallLog {
public:
    std::string usageKey, gameKey, secretKey;

    void startUsage(const std::string& key) override;
    void startGame(const std::string& gameKey, const std::string& secretKey, const std::string& build) override;
    void designEvent(const std::string& eventId, std::optional<double> value, const std::string& area) override;
};

} // namespace engine::fake
