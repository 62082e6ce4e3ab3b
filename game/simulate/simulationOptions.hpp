#pragma once
// The command line of a simulation:
//   --simulate HOURS [--strategy NAME] [--taps-per-second N] [--away-hours H]
//   [--report DIR] [--ignore-premium] [--stall-growth PERCENT]
//   [--compare OPTION=VALUE,VALUE...]
// beside the launch options a scripted session takes (--data-dir, --seed,
// --clock, --device), which are handed on as they are.
#include "game/simulate/strategy.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorpido::simulate {

constexpr const char* kSimulateOption = "--simulate";
constexpr double kMostHours = 24 * 366;      // a year of play at most
constexpr double kMostTapsPerSecond = 60;    // one a frame
constexpr std::size_t kMostComparedRuns = 4; // as many as one chart keeps apart

struct SimulationOptions {
    double hours = 0; // virtual hours from the start, away time included
    Strategy strategy = Strategy::Greedy;
    double tapsPerSecond = 5;
    double awayHours = 0; // the game is closed this long at the end of every day
    std::filesystem::path report = "economy-report";
    bool catchesPremium = true; // premium objects are caught as they fall
    // Production growing by less than this a hour, to the end, is a stall.
    double stallGrowthPercent = 2;
};

// One simulation of a comparison, and what sets it apart ("strategy=cheapest").
struct ComparedRun {
    std::string label;
    SimulationOptions options;
};

struct SimulationCommandLine {
    SimulationOptions simulation;
    std::vector<ComparedRun> compared;        // empty without --compare
    std::vector<std::string> launchArguments; // for the engine's command line
    bool help = false;
};

class SimulationOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isAsked(const std::vector<std::string>& args);
// Throws SimulationOptionError for a value that is missing, not a number, out
// of range, or an unknown strategy, and for a comparison of fewer than two or
// more than kMostComparedRuns values, or of an option that is also set alone.
SimulationCommandLine parseSimulation(const std::vector<std::string>& args);

// The lines for --help.
std::string helpText();

} // namespace vorpido::simulate
