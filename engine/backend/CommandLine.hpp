#pragma once
// The launch options as typed by the player or a test harness.
#include "engine/backend/Application.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    LaunchOptions options;
    bool help = false;
    bool version = false;
    // The game tool asked for, by its option, with its value.
    std::optional<std::pair<std::string, std::string>> tool;
};

// `args` excludes the program name. Both "--opt VALUE" and "--opt=VALUE" work.
// Throws CommandLineError for an unknown option, a missing or bad value, or
// options that do not go together.
// `tools` are the game's own options that take one value and run a job.
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<GameTool>& tools = {});

// The options and the device profiles.
std::string usageText(const std::string& program, const std::vector<GameTool>& tools = {});

} // namespace engine
