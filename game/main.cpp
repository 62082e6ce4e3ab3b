// The entry: the engine's application runs the game; --simulate goes to the
// economy report's own program.
#include "engine/backend/Application.hpp"
#include "game/app/helpers/launchHooks.hpp"
#include "game/simulate/simulationOptions.hpp"
#include "game/simulate/simulatorProgram.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (vorpido::simulate::isAsked(args)) return vorpido::simulate::startSimulator(argv, VORPIDO_INSTALLED_SIMULATOR);
    vorpido::RunningGame running;
    engine::GameHooks hooks = vorpido::launchHooks(running, VORPIDO_VERSION, VORPIDO_INSTALLED_RESOURCES);
    hooks.desktopId = VORPIDO_APP_ID;
    hooks.helpText = [keys = hooks.helpText](const engine::Directories& places) {
        return keys(places) + "\n" + vorpido::simulate::helpText();
    };
    return engine::runApplication(argc, argv, hooks);
}
