// The entry: the engine's application runs the game.
#include "engine/backend/Application.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/Game.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/helpers/keyGuide.hpp"
#include "game/app/helpers/oneGamePerSave.hpp"
#include "game/app/helpers/saveTransfer.hpp"
#include "game/app/helpers/sessionCommands.hpp"
#include "game/app/helpers/sessionState.hpp"
#include "game/config/display.hpp"
#include "game/simulate/simulate.hpp"
#include "game/support/Logger.hpp"

#include <memory>

namespace {

// Writes the start and exit events to the log; consumes nothing.
engine::Subscription installLifecycleLog(vorpido::Game& game) {
    return game.runtime.addSystemListener([&game](const engine::SystemEvent& event) {
        using engine::SystemEventType;
        if (event.type == SystemEventType::ApplicationStart || event.type == SystemEventType::ApplicationExit)
            game.logger().debug(engine::systemEventName(event.type));
        return false;
    });
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<vorpido::Game> game;
    engine::Subscription lifecycleLog;
    engine::GameHooks hooks;
    hooks.appName = "vorpido";
    hooks.appVersion = VORPIDO_VERSION;
    hooks.desktopId = VORPIDO_APP_ID;
    hooks.resources = {"VORPIDO_RESOURCES", VORPIDO_INSTALLED_RESOURCES};
    hooks.windowIcon = "app/assets/" VORPIDO_GAME "/images/game/object_giant_on@2.png";
    hooks.helpText = [](const engine::Directories& places) {
        return vorpido::keyGuide::helpText(places) + "\n" + vorpido::simulate::helpText();
    };
    hooks.settingsPrefix = "VORPIDO_";
    hooks.tools = vorpido::saveTransfer::tools(VORPIDO_VERSION);
    hooks.dataFolderGuard = vorpido::oneGamePerSave::guard();
    hooks.canvasSize = [](const engine::DeviceProfile& device) {
        const vorpido::DisplayConfig display = vorpido::displayConfig(device);
        return engine::CanvasSize{display.width, display.height};
    };
    hooks.start = [&game, &lifecycleLog](engine::Runtime& runtime) {
        game = std::make_unique<vorpido::Game>(runtime, VORPIDO_GAME);
        lifecycleLog = installLifecycleLog(*game);
        runtime.services().system->setStatusBarHidden(true);
        game->gameInitHelper().init();
    };
    hooks.state = [&game] { return game ? vorpido::sessionState::of(*game) : nlohmann::json::object(); };
    // Scripts run only after start has built the game.
    hooks.commands = vorpido::sessionCommands::of([&game]() -> vorpido::Game& { return *game; });
    hooks.stop = [&game, &lifecycleLog] {
        lifecycleLog.cancel();
        game.reset();
    };
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (vorpido::simulate::isAsked(args))
        return vorpido::simulate::run(args, std::move(hooks), [&game]() -> vorpido::Game& { return *game; });
    return engine::runApplication(argc, argv, hooks);
}
