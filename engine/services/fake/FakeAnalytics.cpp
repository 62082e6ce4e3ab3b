/*
 * Logs analytics calls and holds the latest keys in fields of their own. Starting again overwrites
 * those keys, while the log keeps a line for each start.
 */
#include "engine/services/fake/FakeAnalytics.hpp"

namespace engine::fake {

void FakeAnalytics::startUsage(const std::string& key) {
    usageKey = key;
    record(traceline::analyticsStartUsage());
}

void FakeAnalytics::startGame(const std::string& gameKeyGiven, const std::string& secretKeyGiven,
                              const std::string& build) {
    gameKey = gameKeyGiven;
    secretKey = secretKeyGiven;
    record(traceline::analyticsStartGame(build));
}

void FakeAnalytics::designEvent(const std::string& eventId, std::optional<double> value, const std::string& area) {
    // An absent value is passed on as absent, not turned into 0.
    record(traceline::analyticsDesign(eventId, value, area));
}

} // namespace engine::fake
