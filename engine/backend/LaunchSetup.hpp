#pragma once
// What a launch needs before the runtime exists: the device profile, the
// directories, the resource root, the seed and the calendar.
#include "engine/runtime/Runtime.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Throws CommandLineError naming the known profiles when `name` is unknown;
// an empty name is the default profile.
const DeviceProfile& chooseProfile(const std::string& name);

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& variable)>;
std::optional<std::string> processEnvironment(const std::string& variable);

// Documents, caches and temporary directories (resources left empty), under
// `dataDir` when given, else the XDG places for `appName`. Temporary files go
// to $XDG_RUNTIME_DIR/appName, which only the user can enter; without it the
// temporary directory is left empty for a private one made per run.
Directories chooseDirectories(const std::string& appName, const std::optional<std::filesystem::path>& dataDir,
                              const EnvironmentLookup& environment);
// Where the user keeps the settings: $XDG_CONFIG_HOME/appName, else
// ~/.config/appName.
std::filesystem::path chooseConfigDirectory(const std::string& appName, const EnvironmentLookup& environment);
// Creates them. The documents directory a run cannot do without: throws
// std::filesystem::filesystem_error when it cannot be made. A run plays on
// without the others (a read-only data folder, say): those that could not be
// made are returned, each with why.
std::vector<std::filesystem::filesystem_error> createDirectories(const Directories& directories);

// A directory of this run alone (mode 0700, from mkdtemp under the system
// temporary folder), removed with what it holds when the owner goes.
class PrivateTemporaryDirectory {
public:
    // Throws std::filesystem::filesystem_error when it cannot be made.
    explicit PrivateTemporaryDirectory(const std::string& appName);
    // The same under `parent`.
    PrivateTemporaryDirectory(const std::string& appName, const std::filesystem::path& parent);
    ~PrivateTemporaryDirectory();
    PrivateTemporaryDirectory(const PrivateTemporaryDirectory&) = delete;
    PrivateTemporaryDirectory& operator=(const PrivateTemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ResourceSearch {
    std::string overrideVariable;            // an environment variable naming the root
    std::filesystem::path installedRelative; // the installed root, relative to the executable's folder
};
struct ResourceRoot {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> looked; // every place tried, in order
};
// The override when set; else the folder `resources` beside the executable
// (the build tree), else the installed folder.
ResourceRoot findResourceRoot(const ResourceSearch& search, const std::filesystem::path& executableFolder,
                              const EnvironmentLookup& environment);
std::filesystem::path executableFolder();

uint64_t chooseSeed(uint64_t requested); // 0 = from the clock
int64_t chooseCalendar(std::optional<int64_t> requested);

} // namespace engine
