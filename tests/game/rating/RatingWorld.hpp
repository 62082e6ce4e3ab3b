#pragma once
// A runtime with fake services for rating prompts, their state files in the
// test's documents directory, and the alert lines the prompts print.
#include "engine/services/fake/FakeSystem.hpp"
#include "game/support/ratingWrapper.hpp"
#include "tests/game/TestGame.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vorpido::testing {

class RatingWorld {
public:
    explicit RatingWorld(TestGameOptions options = {}) : test(std::move(options)) {
        test.runtime().trace().setOutput(&trace_);
    }

    RatingWrapper::Platform platform() { return {test.runtime().alerts(), *test.system, test.dataDir()}; }
    engine::Alerts& alerts() { return test.runtime().alerts(); }
    std::filesystem::path documents() const { return test.dataDir(); }

    // The file as JSON; nothing when it is missing, null when it is not JSON.
    std::optional<nlohmann::json> stateFile(const std::string& fileName) const {
        std::ifstream in(documents() / fileName);
        if (!in) return std::nullopt;
        return nlohmann::json::parse(in, nullptr, false);
    }
    void writeStateFile(const std::string& fileName, const std::string& contents) const {
        std::ofstream(documents() / fileName, std::ios::binary) << contents;
    }

    // The parsed `alert {json}` lines so far.
    std::vector<nlohmann::json> shownAlerts() const {
        std::vector<nlohmann::json> shown;
        std::istringstream lines(trace_.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("alert ", 0) == 0) shown.push_back(nlohmann::json::parse(line.substr(6)));
        return shown;
    }
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> urls;
        for (const std::string& call : test.system->calls)
            if (call.rfind("url ", 0) == 0) urls.push_back(call);
        return urls;
    }

    TestGame test;

private:
    std::ostringstream trace_;
};

inline nlohmann::json ratingState(bool hasRated, bool canRate, int currentCheckCount) {
    return {{"hasRated", hasRated}, {"canRate", canRate}, {"currentCheckCount", currentCheckCount}};
}

} // namespace vorpido::testing
