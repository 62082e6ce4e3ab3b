// The start-up sequence, step by step, with the service calls each step makes.
#include "LaunchedGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Log lines read as their message ("start-up dbModel"), service calls as they are.
std::vector<std::string> startUp(const std::vector<std::string>& timeline) {
    std::vector<std::string> steps;
    for (const std::string& entry : timeline) {
        const auto debug = entry.find("[DEBUG] ");
        if (debug == std::string::npos) {
            steps.push_back(entry);
            continue;
        }
        const std::string message = entry.substr(entry.find(": ", debug) + 2);
        if (message.starts_with("start-up ")) steps.push_back(message);
    }
    return steps;
}

// In the simulator neither analytics service starts; all else is as on a device.
std::vector<std::string> expectedStartUp(bool simulator, const std::string& version) {
    std::vector<std::string> steps{"start-up adHelper", "ad init revmob", "ad init admob", "ad init chartboost"};
    if (!simulator) steps.insert(steps.end(), {"start-up usageAnalytics", "analytics start usage"});
    steps.insert(steps.end(),
                 {"start-up I18n", "start-up dbModel", "start-up objectModel", "start-up itemModel",
                  "start-up settingsModel", "start-up statisticModel", "start-up friendModel", "start-up adModel",
                  "start-up paidRequestModel", "start-up gnHelper", "start-up facebookHelper", "start-up rating"});
    if (!simulator) steps.insert(steps.end(), {"start-up gameAnalytics", "analytics start game " + version});
    steps.insert(steps.end(),
                 {"start-up backKey", "start-up lifecycle", "start-up desktopKeys", "start-up gameController",
                  // The game scene, created once the sequence is over, places the banner.
                  "ad banner admob 0 518"});
    return steps;
}

class StartUpOrderTest : public ::testing::TestWithParam<bool> {};

TEST_P(StartUpOrderTest, EveryStepInItsPlaceWithTheCallsItMakes) {
    const bool simulator = GetParam();
    TestGameOptions options;
    options.secrets.values["/GAMEANALYTICS/iPhone OS/SECRETKEY"] = "ga-ios";
    options.adjustDevice = [simulator](engine::DeviceProfile& profile) { profile.isSimulator = simulator; };
    LaunchedGame launched(options);
    EXPECT_EQ(startUp(launched.timeline), expectedStartUp(simulator, launched.test.runtime().device().appVersion));
}

INSTANTIATE_TEST_SUITE_P(Devices, StartUpOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "simulator" : "phone"; });

} // namespace
} // namespace vorpido::testing
