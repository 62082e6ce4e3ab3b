#include "engine/backend/LaunchSetup.hpp"

#include "engine/backend/CommandLine.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;

const DeviceProfile& chooseProfile(const std::string& name) {
    if (name.empty()) return defaultDeviceProfile();
    if (const DeviceProfile* found = findDeviceProfile(name)) return *found;
    std::string known;
    for (const DeviceProfile& profile : deviceProfiles()) known += (known.empty() ? "" : ", ") + profile.name;
    throw CommandLineError("unknown device '" + name + "'; the profiles are: " + known);
}

std::optional<std::string> processEnvironment(const std::string& variable) {
    const char* value = std::getenv(variable.c_str());
    // A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls back to the home
    // directory.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

Directories chooseDirectories(const std::string& appName, const std::optional<fs::path>& dataDir,
                              const EnvironmentLookup& environment) {
    Directories directories;
    // An explicit data directory takes all three places, and the environment is not consulted.
    if (dataDir) {
        directories.documents = *dataDir;
        directories.caches = *dataDir / "cache";
        directories.temporary = *dataDir / "tmp";
        return directories;
    }
    // Without HOME the paths become relative to the current directory.
    const fs::path home = environment("HOME").value_or(".");
    const auto xdg = [&](const std::string& variable, const fs::path& fallback) {
        const auto value = environment(variable);
        // For the app "vorpido" with HOME=/home/me and no XDG_DATA_HOME, documents go to
        // /home/me/.local/share/vorpido.
        return (value ? fs::path(*value) : home / fallback) / appName;
    };
    directories.documents = xdg("XDG_DATA_HOME", ".local/share");
    directories.caches = xdg("XDG_CACHE_HOME", ".cache");
    // Has no fallback under the home directory: an empty path tells runGame() to make a private
    // directory.
    if (const auto runtimeDir = environment("XDG_RUNTIME_DIR")) directories.temporary = fs::path(*runtimeDir) / appName;
    return directories;
}

fs::path chooseConfigDirectory(const std::string& appName, const EnvironmentLookup& environment) {
    if (const auto config = environment("XDG_CONFIG_HOME")) return fs::path(*config) / appName;
    return fs::path(environment("HOME").value_or(".")) / ".config" / appName;
}

std::vector<fs::filesystem_error> createDirectories(const Directories& directories) {
    if (!directories.documents.empty()) fs::create_directories(directories.documents);
    std::vector<fs::filesystem_error> missing;
    for (const fs::path* dir : {&directories.caches, &directories.temporary}) {
        std::error_code error;
        if (!dir->empty() && !fs::create_directories(*dir, error) && error)
            missing.emplace_back("cannot create", *dir, error);
    }
    return missing;
}

PrivateTemporaryDirectory::PrivateTemporaryDirectory(const std::string& appName)
    : PrivateTemporaryDirectory(appName, fs::temp_directory_path()) {}

PrivateTemporaryDirectory::PrivateTemporaryDirectory(const std::string& appName, const fs::path& parent) {
    // mkdtemp needs the six X's at the end and overwrites them in place, so it gets a writable
    // string. The directory it makes is open to its owner only.
    std::string pattern = (parent / (appName + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a private temporary directory", fs::path(pattern),
                                   std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

PrivateTemporaryDirectory::~PrivateTemporaryDirectory() {
    // The overload with an error code keeps the destructor from throwing; a failed removal is
    // ignored.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ResourceRoot findResourceRoot(const ResourceSearch& search, const fs::path& executableFolder,
                              const EnvironmentLookup& environment) {
    ResourceRoot root;
    std::vector<fs::path> candidates;
    // An override is the sole candidate. If it is not a directory, the search fails and does not
    // fall back to the usual places.
    if (const auto overridden = search.overrideVariable.empty() ? std::nullopt : environment(search.overrideVariable)) {
        candidates.push_back(*overridden);
    } else {
        candidates.push_back(executableFolder / "resources");
        // Normalised as text only, without touching the disk: /opt/bin with "../share/game"
        // becomes /opt/share/game.
        if (!search.installedRelative.empty())
            candidates.push_back((executableFolder / search.installedRelative).lexically_normal());
    }
    for (const fs::path& candidate : candidates) {
        // Recorded before the test, so that after a failure the list holds every candidate for the
        // error message.
        root.looked.push_back(candidate);
        std::error_code error;
        // With the error code, a place that cannot be examined counts as not found and does not
        // throw.
        if (fs::is_directory(candidate, error)) {
            root.found = candidate;
            break;
        }
    }
    return root;
}

fs::path executableFolder() {
    std::error_code error;
    // The link is Linux's own pointer to the running program; where it cannot be read, the current
    // directory stands in.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : executable.parent_path();
}

uint64_t chooseSeed(uint64_t requested) {
    if (requested != 0) return requested;
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Setting the lowest bit makes the seed odd: 1000 becomes 1001, and 1001 stays.
    return static_cast<uint64_t>(ticks) | 1; // never 0, which means "pick one"
}

int64_t chooseCalendar(std::optional<int64_t> requested) {
    // A requested 0 is honoured here, unlike a seed of 0, because absence is expressed by the
    // empty optional.
    if (requested) return *requested;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
