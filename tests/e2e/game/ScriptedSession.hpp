#pragma once
// One scripted run of the built game: the script goes to a file, the binary
// plays it headless with the trace on, and its output is kept line by line.
#include "tests/game/RawDatabase.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorpido::testing {

struct SessionOutput {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::vector<std::string> errors; // standard error

    // Every `state` line, in order.
    std::vector<nlohmann::json> states() const {
        std::vector<nlohmann::json> found;
        for (const auto& line : lines)
            if (line.starts_with("{")) found.push_back(nlohmann::json::parse(line));
        return found;
    }
    bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Runs a shell command whose standard error goes to `errors`, and keeps both
// outputs line by line.
inline SessionOutput runShellCommand(const std::string& command, const std::filesystem::path& errors) {
    SessionOutput output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 1 << 16> buffer{};
    std::string pending;
    while (fgets(buffer.data(), buffer.size(), pipe)) pending += buffer.data();
    const int raw = pclose(pipe);
    output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream text(pending);
    for (std::string line; std::getline(text, line);) output.lines.push_back(line);
    std::ifstream errorText(errors);
    for (std::string line; std::getline(errorText, line);) output.errors.push_back(line);
    return output;
}

// A data directory that outlives several runs, as the player's does. The
// user's own settings never reach a run: its configuration directory is the
// player's, and the network settings are empty unless `environment` sets them.
class Player {
public:
    explicit Player(std::string device = "") : device_(std::move(device)) {}

    std::map<std::string, std::string> environment;
    // Every launch shows a full-screen advertisement over the game. Most
    // sessions are about something else, so the player closes it before the
    // script; a session about the advertisement itself turns this off.
    bool closesLaunchAd = true;
    // The data folder given relative to the working folder, as a player may type it.
    bool relativeDataDir = false;

    // `options` go after the defaults, so a later --clock wins.
    SessionOutput play(const std::string& script, int seed = 7, const std::string& options = {}) {
        const auto file = dir_.path() / ("script" + std::to_string(runs_) + ".txt");
        const auto errors = dir_.path() / ("errors" + std::to_string(runs_++) + ".txt");
        std::ofstream(file) << (closesLaunchAd && hasHouseAds(options) ? "tap ad.close\n" : "") << script;
        const std::string dataDir = relativeDataDir ? "data" : (dir_.path() / "data").string();
        const std::string command = (relativeDataDir ? "cd '" + dir_.path().string() + "' && " : std::string()) +
                                    "env " + variables() + std::string(VORPIDO_BINARY) +
                                    " --headless --trace --clock 1700000000 --seed " + std::to_string(seed) +
                                    " --data-dir " + dataDir + (device_.empty() ? "" : " --device " + device_) +
                                    " --script " + file.string() + " " + options + " 2>" + errors.string();
        return runShellCommand(command, errors);
    }

    std::filesystem::path dataDir() const { return dir_.path() / "data"; }

    // The settings record as data.db holds it.
    nlohmann::json savedSettings() const { return nlohmann::json::parse(column("SELECT settings FROM settingsTable")); }
    double savedNumber(const std::string& query) const { return std::stod(column(query)); }
    // Changes the saved game between runs, as a hand edit would.
    void editSave(const std::string& sql) const { RawDatabase(dir_.path() / "data" / "data.db").run(sql); }
    std::filesystem::path documents() const { return dir_.path() / "data"; }
    // Where a run may write files, such as screenshots.
    std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }

private:
    bool hasHouseAds(const std::string& options) const {
        const auto setting = environment.find("VORPIDO_HOUSE_ADS");
        return options.find("--no-ads") == std::string::npos &&
               (setting == environment.end() || setting->second != "off");
    }
    std::string column(const std::string& query) const { return RawDatabase(documents() / "data.db").text(query); }

    std::string variables() const {
        std::map<std::string, std::string> all = {{"XDG_CONFIG_HOME", (dir_.path() / "config").string()},
                                                  {"VORPIDO_GRAPH_URL", ""},
                                                  {"VORPIDO_GRAPH_TOKEN", ""},
                                                  {"VORPIDO_MICROBLOG_URL", ""},
                                                  {"VORPIDO_PROMOTIONS_URL", ""}};
        for (const auto& [name, value] : environment) all[name] = value;
        std::string text;
        for (const auto& [name, value] : all) text += name + "='" + value + "' ";
        return text;
    }

    TemporaryDirectory dir_;
    std::string device_;
    int runs_ = 0;
};

// Names a parameterised case after its `device` field, dashes dropped.
struct DeviceCaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.device;
        std::erase(name, '-');
        return name;
    }
};

// `count` lines of `line`.
inline std::string repeated(const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line + "\n";
    return lines;
}

} // namespace vorpido::testing
