// The economy report's program: `vorpido --simulate ...` hands its command
// line here, where the bot plays the same game headless and the report is
// drawn.
#include "game/app/helpers/launchHooks.hpp"
#include "game/simulate/simulate.hpp"

int main(int argc, char** argv) {
    vorpido::RunningGame running;
    engine::GameHooks hooks = vorpido::launchHooks(running, VORPIDO_VERSION, VORPIDO_INSTALLED_RESOURCES);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vorpido::simulate::run(args, std::move(hooks), [&running]() -> vorpido::Game& { return *running.game; });
}
