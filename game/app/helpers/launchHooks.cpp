#include "game/app/helpers/launchHooks.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/Game.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/helpers/keyGuide.hpp"
#include "game/app/helpers/oneGamePerSave.hpp"
#include "game/app/helpers/recordingHooks.hpp"
#include "game/app/helpers/saveTransfer.hpp"
#include "game/app/helpers/sessionCommands.hpp"
#include "game/app/helpers/sessionState.hpp"
#include "game/config/display.hpp"
#include "game/support/Logger.hpp"

namespace vorpido {
namespace {

// Writes the start and exit events to the log; consumes nothing.
engine::Subscription installLifecycleLog(Game& game) {
    return game.runtime.addSystemListener([&game](const engine::SystemEvent& event) {
        using engine::SystemEventType;
        if (event.type == SystemEventType::ApplicationStart || event.type == SystemEventType::ApplicationExit)
            game.logger().debug(engine::systemEventName(event.type));
        return false;
    });
}

} // namespace

RunningGame::RunningGame() = default;
RunningGame::~RunningGame() = default;

engine::GameHooks launchHooks(RunningGame& running, const std::string& version, const std::string& installedResources) {
    engine::GameHooks hooks;
    hooks.appName = "vorpido";
    hooks.appVersion = version;
    hooks.resources = {"VORPIDO_RESOURCES", installedResources};
    hooks.windowIcon = "app/assets/" VORPIDO_GAME "/images/game/object_giant_on@2.png";
    hooks.helpText = [](const engine::Directories& places) { return keyGuide::helpText(places); };
    hooks.serviceVariables = {.graphUrl = "VORPIDO_GRAPH_URL",
                              .graphToken = "VORPIDO_GRAPH_TOKEN",
                              .microblogUrl = "VORPIDO_MICROBLOG_URL",
                              .promotionsUrl = "VORPIDO_PROMOTIONS_URL",
                              .houseAds = "VORPIDO_HOUSE_ADS"};
    hooks.tools = saveTransfer::tools(version);
    hooks.dataFolderGuard = oneGamePerSave::guard();
    recordingHooks::install(hooks, version);
    hooks.canvasSize = [](const engine::DeviceProfile& device) {
        const DisplayConfig display = displayConfig(device);
        return engine::CanvasSize{display.width, display.height};
    };
    hooks.start = [&running](engine::Runtime& runtime) {
        running.game = std::make_unique<Game>(runtime, VORPIDO_GAME);
        running.lifecycleLog = installLifecycleLog(*running.game);
        runtime.services().system->setStatusBarHidden(true);
        running.game->gameInitHelper().init();
    };
    hooks.state = [&running] { return running.game ? sessionState::of(*running.game) : nlohmann::json::object(); };
    // Scripts run only after start has built the game.
    hooks.commands = sessionCommands::of([&running]() -> Game& { return *running.game; });
    hooks.stop = [&running] {
        running.lifecycleLog.cancel();
        running.game.reset();
    };
    return hooks;
}

} // namespace vorpido
