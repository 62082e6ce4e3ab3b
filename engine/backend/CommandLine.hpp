#pragma once
// The launch options as typed by the player or a test harness.
#include "engine/backend/Application.hpp"

#include <stdexcept>
#include <string>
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
};

// `args` excludes the program name. Both "--opt VALUE" and "--opt=VALUE" work.
// Throws CommandLineError for an unknown option, a missing or bad value, or
// options that do not go together.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The options and the device profiles.
std::string usageText(const std::string& program);

} // namespace engine
