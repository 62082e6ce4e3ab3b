#include "engine/backend/Application.hpp"

#include "engine/backend/CommandLine.hpp"
#include "engine/backend/LaunchSetup.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/WindowBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/script/ScriptParser.hpp"
#include "engine/services/desktop/DesktopServices.hpp"

#include <cctype>
#include <iostream>

namespace engine {
namespace {

std::string capitalised(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

RuntimeConfig runtimeConfig(const LaunchOptions& options, const DeviceProfile& device, const GameHooks& hooks) {
    RuntimeConfig config;
    config.device = device;
    const CanvasSize canvas = hooks.canvasSize ? hooks.canvasSize(device) : CanvasSize{320, 480};
    config.contentWidth = canvas.width;
    config.contentHeight = canvas.height;
    config.directories = chooseDirectories(hooks.appName, options.dataDir, processEnvironment);
    config.directories.resources = findResourceRoot(processEnvironment);
    config.seed = chooseSeed(options.seed);
    config.calendarAtLaunch = chooseCalendar(options.clock);
    return config;
}

// Builds the runtime, hands it to the game, plays the session through
// `play`, and tears everything down in order.
template <typename Play>
int runGame(const LaunchOptions& options, const DeviceProfile& device, GameHooks& hooks, Play play) {
    RuntimeConfig config = runtimeConfig(options, device, hooks);
    try {
        createDirectories(config.directories);
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << hooks.appName << ": cannot create " << error.path1().string() << ": " << error.code().message()
                  << '\n';
        return 1;
    }
    TtfFontLibrary fonts;
    auto runtime = std::make_unique<Runtime>(std::move(config), fonts);
    // A scripted session never launches a browser on the desktop.
    runtime->installServices(makeDesktopServices(*runtime, {.launchesBrowser = !options.headless}));
    if (options.trace) runtime->trace().setOutput(&std::cout);
    if (hooks.start) hooks.start(*runtime);
    runtime->dispatchSystemEvent(SystemEventType::ApplicationStart);
    const int status = play(*runtime);
    if (hooks.stop) hooks.stop();
    runtime.reset();
    return status;
}

int runHeadlessApplication(const LaunchOptions& options, const DeviceProfile& device, GameHooks& hooks) {
    Script script;
    try {
        script = loadScript(options.script, std::cin, hooks.commands);
    } catch (const ScriptError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    const auto sdl = openHeadlessSdl();
    if (!sdl->isOpen()) {
        std::cerr << hooks.appName << ": cannot start SDL: " << sdl->error() << '\n';
        return 1;
    }
    return runGame(options, device, hooks, [&](Runtime& runtime) { return runHeadless(runtime, script, hooks.state); });
}

int runWindowApplication(const LaunchOptions& options, const DeviceProfile& device, GameHooks& hooks) {
    std::string error;
    const auto sdl = openDesktopSdl(hooks.appName, error);
    if (!sdl) {
        std::cerr << error << '\n';
        return 1;
    }
    const auto window = WindowBackend::open(capitalised(hooks.appName), device, error);
    if (!window) {
        std::cerr << hooks.appName << ": " << error << '\n';
        return 1;
    }
    return runGame(options, device, hooks, [&](Runtime& runtime) { return window->run(runtime); });
}

} // namespace

int runApplication(int argc, char** argv, GameHooks hooks) {
    CommandLine commandLine;
    const DeviceProfile* device = nullptr;
    try {
        commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (commandLine.help) {
            std::cout << usageText(hooks.appName);
            return 0;
        }
        device = &chooseProfile(commandLine.options.device);
    } catch (const CommandLineError& error) {
        std::cerr << hooks.appName << ": " << error.what() << "\n" << "Try '" << hooks.appName << " --help'.\n";
        return 2;
    }
    const LaunchOptions& options = commandLine.options;
    return options.headless ? runHeadlessApplication(options, *device, hooks)
                            : runWindowApplication(options, *device, hooks);
}

} // namespace engine
