#pragma once
// What a launch needs before the runtime exists: the device profile, the
// directories, the resource root, the seed and the calendar.
#include "engine/runtime/Runtime.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Throws CommandLineError naming the known profiles when `name` is unknown;
// an empty name is the default profile.
const DeviceProfile& chooseProfile(const std::string& name);

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& variable)>;
std::optional<std::string> processEnvironment(const std::string& variable);

// Documents, caches and temporary directories (resources left empty), under
// `dataDir` when given, else the XDG places for `appName`.
Directories chooseDirectories(const std::string& appName, const std::optional<std::filesystem::path>& dataDir,
                              const EnvironmentLookup& environment);
// Creates them; throws std::filesystem::filesystem_error when it cannot.
void createDirectories(const Directories& directories);

// VORPIDO_RESOURCES when set, else the folder `resources` beside the executable.
std::filesystem::path findResourceRoot(const EnvironmentLookup& environment);

uint64_t chooseSeed(uint64_t requested);           // 0 = from the clock
int64_t chooseCalendar(std::optional<int64_t> requested);

} // namespace engine
