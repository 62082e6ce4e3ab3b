#include "engine/backend/Application.hpp"

#include "engine/backend/CommandLine.hpp"
#include "engine/backend/DataFolderLock.hpp"
#include "engine/backend/LaunchSetup.hpp"
#include "engine/backend/Replay.hpp"
#include "engine/backend/SessionRecording.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/WindowBackend.hpp"
#include "engine/display/RoughFonts.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/script/ScriptCommands.hpp"
#include "engine/script/ScriptParser.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "engine/services/desktop/DesktopServices.hpp"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

namespace engine {
namespace {

std::string capitalised(std::string name) {
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

RuntimeConfig runtimeConfig(const LaunchOptions& options, const DeviceProfile& device, const GameHooks& hooks,
                            const std::filesystem::path& resources) {
    RuntimeConfig config;
    config.device = device;
    config.device.appVersion = hooks.appVersion;
    const CanvasSize canvas = hooks.canvasSize ? hooks.canvasSize(device) : CanvasSize{320, 480};
    config.contentWidth = canvas.width;
    config.contentHeight = canvas.height;
    config.directories = chooseDirectories(hooks.appName, options.dataDir, processEnvironment);
    config.directories.resources = resources;
    config.seed = chooseSeed(options.seed);
    config.calendarAtLaunch = chooseCalendar(options.clock);
    config.drawn = !options.undrawn;
    return config;
}

ServiceSettings serviceSettings(const GameHooks& hooks, std::ostream& notes) {
    SettingsSource source;
    source.file = chooseConfigDirectory(hooks.appName, processEnvironment) / "settings.json";
    source.variables = hooks.serviceVariables;
    source.environment = processEnvironment;
    return readServiceSettings(source, notes);
}

// Prints the places tried when none of them is a directory; the callers then end with status 1.
std::optional<std::filesystem::path> resourceRoot(const GameHooks& hooks) {
    const ResourceRoot root = findResourceRoot(hooks.resources, executableFolder(), processEnvironment);
    if (root.found) return root.found;
    std::string looked;
    for (const auto& place : root.looked) looked += (looked.empty() ? "" : ", ") + place.string();
    std::cerr << hooks.appName << ": cannot find the game's resources; looked in " << looked << '\n';
    return std::nullopt;
}

// Holds the options and the profile by reference, so both must outlive the session.
struct Launch {
    const LaunchOptions& options;
    const DeviceProfile& device;
    std::filesystem::path resources;
};

// Builds the runtime, hands it to the game, plays the session through
// `play`, and tears everything down in order.
template <typename Play>
int runGame(const Launch& launch, GameHooks& hooks, DesktopServiceOptions services, Play play) {
    const LaunchOptions& options = launch.options;
    RuntimeConfig config = runtimeConfig(options, launch.device, hooks, launch.resources);
    std::optional<PrivateTemporaryDirectory> privateTemporary;
    try {
        Directories& directories = config.directories;
        bool hasTemporary = !directories.temporary.empty();
        for (const auto& missing : createDirectories(directories)) {
            const bool isTemporary = missing.path1() == directories.temporary;
            std::cerr << hooks.appName << ": cannot create " << missing.path1().string() << ": "
                      << missing.code().message()
                      << (isTemporary ? "; using a private temporary folder instead\n" : "; playing on without it\n");
            hasTemporary = hasTemporary && !isTemporary;
        }
        if (!hasTemporary) directories.temporary = privateTemporary.emplace(hooks.appName).path();
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << hooks.appName << ": cannot create " << error.path1().string() << ": " << error.code().message()
                  << '\n';
        return 1;
    }
    std::optional<TtfFontLibrary> ttf;
    RoughFonts rough;
    FontLibrary& fonts = options.undrawn ? static_cast<FontLibrary&>(rough) : ttf.emplace();
    auto runtime = std::make_unique<Runtime>(std::move(config), fonts);
    if (!options.ignoresServiceSettings) services.settings = serviceSettings(hooks, std::cerr);
    services.userAgent = hooks.appName;
    const Directories& directories = runtime->directories();
    const DesktopServiceContext context{runtime->trace(),        runtime->mainQueue(), runtime->display(),
                                        runtime->platformKeys(), runtime->scheduler(), directories.resources,
                                        directories.documents,   directories.caches,   runtime->alerts()};
    services.houseAds = options.houseAds && services.settings.houseAds;
    // A scripted session shows no desktop notification.
    services.showsNotifications = !options.headless;
    services.opensAudioDevice = !options.headless;
    runtime->installServices(makeDesktopServices(context, services));
    if (options.trace) runtime->trace().setOutput(&std::cout);
    if (hooks.start) hooks.start(*runtime);
    runtime->dispatchSystemEvent(SystemEventType::ApplicationStart);
    const int status = play(*runtime);
    if (hooks.stop) hooks.stop();
    runtime.reset();
    return status;
}

// Takes the data folder for this session into `lock`; false, once the player
// is told, when another session plays on it.
bool takeDataFolder(const Launch& launch, const GameHooks& hooks, bool window, std::unique_ptr<DataFolderLock>& lock) {
    const DataFolderGuard& guard = hooks.dataFolderGuard;
    if (guard.lockFile.empty()) return true;
    const auto documents = chooseDirectories(hooks.appName, launch.options.dataDir, processEnvironment).documents;
    std::error_code ignored;
    std::filesystem::create_directories(documents, ignored);
    lock = std::make_unique<DataFolderLock>(documents / guard.lockFile);
    if (!lock->isTakenByAnother()) return true;
    const std::string text = guard.alreadyRunning(documents);
    std::cerr << hooks.appName << ": " << text << '\n';
    if (window) showDesktopAlert(guard.alertTitle, text);
    return false;
}

// A scripted session never launches a browser on the desktop: `browse` plays
// the last link instead.
int runHeadlessGame(const Launch& launch, GameHooks& hooks, const std::function<int(ScriptContext&)>& drive) {
    const auto sdl = openHeadlessSdl();
    if (!sdl->isOpen()) {
        std::cerr << hooks.appName << ": cannot start SDL: " << sdl->error() << '\n';
        return 1;
    }
    std::unique_ptr<DataFolderLock> folder;
    if (!takeDataFolder(launch, hooks, false, folder)) return 1;
    std::optional<std::string> lastLink;
    DesktopServiceOptions services;
    services.launchesBrowser = false;
    services.linkOpened = [&lastLink](const std::string& url) { lastLink = url; };
    return runGame(launch, hooks, std::move(services), [&](Runtime& runtime) {
        return driveHeadless(
            runtime, hooks.state, [&lastLink] { return lastLink; }, drive);
    });
}

int runHeadlessApplication(const Launch& launch, GameHooks& hooks) {
    Script script;
    try {
        // The script is read and parsed before SDL or the runtime starts, so a bad script ends
        // with status 2 and no game code has run a session.
        script = loadScript(launch.options.script, std::cin, hooks.commands);
    } catch (const ScriptError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    return runHeadlessGame(launch, hooks,
                           [&script](ScriptContext& context) { return runScript(script, context, std::cerr); });
}

// With a header, the session is recorded into the folder of --record, once
// the save is this session's.
int runWindowApplication(const Launch& launch, GameHooks& hooks, const RecordingHeader* recordingHeader) {
    std::string error;
    // Resources beside the binary mean the build tree, where `make run` starts it.
    const bool inBuildTree = launch.resources == executableFolder() / "resources";
    nameWindowClass(hooks.desktopId.empty() ? hooks.appName : hooks.desktopId);
    // The first frame's texts need it; reading it takes as long as SDL takes to open.
    TtfFontLibrary::readConfigurationAhead();
    const auto sdl = openDesktopSdl(hooks.appName, inBuildTree ? "make run" : hooks.appName, error);
    if (!sdl) {
        std::cerr << error << '\n';
        return 1;
    }
    std::unique_ptr<DataFolderLock> folder;
    if (!takeDataFolder(launch, hooks, true, folder)) return 1;
    const std::filesystem::path icon = hooks.windowIcon.empty() ? "" : launch.resources / hooks.windowIcon;
    const std::filesystem::path placement = chooseConfigDirectory(hooks.appName, processEnvironment) / "window.json";
    const auto window = WindowBackend::open({capitalised(hooks.appName), icon, placement}, launch.device, error);
    if (!window) {
        std::cerr << hooks.appName << ": " << error << '\n';
        return 1;
    }
    std::unique_ptr<SessionRecording> recording;
    if (recordingHeader) {
        const auto documents = chooseDirectories(hooks.appName, launch.options.dataDir, processEnvironment).documents;
        recording = SessionRecording::begin(*launch.options.record, *recordingHeader, documents, hooks, error);
        if (!recording) {
            std::cerr << hooks.appName << ": " << error << '\n';
            return 2;
        }
    }
    return runGame(launch, hooks, {}, [&](Runtime& runtime) {
        if (!recording) return window->run(runtime);
        const int status = window->run(runtime, &recording->recorder());
        recording->finish(stateLine(runtime, hooks.state));
        return status;
    });
}

// The network services a session can reach, by name.
std::vector<std::string> reachableServices(const ServiceSettings& settings) {
    std::vector<std::string> names;
    if (settings.endpoints.graph || !settings.graphToken.empty()) names.emplace_back("graph");
    if (settings.endpoints.microblog) names.emplace_back("microblog");
    if (settings.endpoints.promotions) names.emplace_back("promotions");
    return names;
}

int runRecordedWindowApplication(const Launch& launch, GameHooks& hooks) {
    LaunchOptions options = launch.options;
    // Chosen now, so the recording can name them.
    options.seed = chooseSeed(options.seed);
    options.clock = chooseCalendar(options.clock);
    RecordingHeader header;
    header.version = hooks.appVersion;
    header.seed = options.seed;
    header.clock = *options.clock;
    header.device = launch.device.name;
    std::ostringstream notes; // the session says them itself
    const ServiceSettings settings = serviceSettings(hooks, notes);
    header.houseAds = options.houseAds && settings.houseAds;
    header.network = reachableServices(settings);
    return runWindowApplication({options, launch.device, launch.resources}, hooks, &header);
}

int runTool(const CommandLine& commandLine, const GameHooks& hooks) {
    const std::string& option = commandLine.tool->first; // a name a lambda can capture, for clang 14
    const std::string& value = commandLine.tool->second;
    const auto tool =
        std::find_if(hooks.tools.begin(), hooks.tools.end(), [&](const GameTool& t) { return t.option == option; });
    return tool->run(chooseDirectories(hooks.appName, commandLine.options.dataDir, processEnvironment), value);
}

} // namespace

int runApplication(int argc, char** argv, GameHooks hooks) {
    CommandLine commandLine;
    const DeviceProfile* device = nullptr;
    try {
        commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), hooks.tools);
        if (commandLine.help) {
            std::cout << usageText(hooks.appName, hooks.tools);
            const Directories places = chooseDirectories(hooks.appName, std::nullopt, processEnvironment);
            if (hooks.helpText) std::cout << '\n' << hooks.helpText(places);
            return 0;
        }
        if (commandLine.version) {
            std::cout << hooks.appName << ' ' << hooks.appVersion << '\n';
            return 0;
        }
        if (commandLine.tool) return runTool(commandLine, hooks);
        device = &chooseProfile(commandLine.options.device);
    } catch (const CommandLineError& error) {
        std::cerr << hooks.appName << ": " << error.what() << "\n"
                  << "Try '" << hooks.appName << " --help'.\n";
        return 2;
    }
    const auto resources = resourceRoot(hooks);
    if (!resources) return 1;
    if (commandLine.options.replay) {
        return replaySession(
            *commandLine.options.replay, commandLine.options, hooks,
            [&](const LaunchOptions& options, const std::function<int(ScriptContext&)>& drive) {
                return runHeadlessGame({options, chooseProfile(options.device), *resources}, hooks, drive);
            });
    }
    const Launch launch{commandLine.options, *device, *resources};
    if (launch.options.headless) return runHeadlessApplication(launch, hooks);
    return launch.options.record ? runRecordedWindowApplication(launch, hooks)
                                 : runWindowApplication(launch, hooks, nullptr);
}

int runDrivenSession(const LaunchOptions& options, GameHooks hooks, const std::function<int(ScriptContext&)>& drive) {
    const DeviceProfile* device = nullptr;
    try {
        device = &chooseProfile(options.device);
    } catch (const CommandLineError& error) {
        std::cerr << hooks.appName << ": " << error.what() << '\n';
        return 2;
    }
    const auto resources = resourceRoot(hooks);
    if (!resources) return 1;
    return runHeadlessGame({options, *device, *resources}, hooks, drive);
}

} // namespace engine
