#pragma once
// `vorpido --simulate HOURS ...`: a bot plays the shipped variant headless on
// the virtual clock, from a fresh save or a copy of --data-dir's, through the
// game's own code, and the report goes to a directory.
#include "engine/backend/Application.hpp"
#include "game/simulate/simulationOptions.hpp"

#include <functional>
#include <string>
#include <vector>

namespace vorpido {
class Game;
}

namespace vorpido::simulate {

// `game` reaches the game that `hooks.start` builds. Returns the exit status:
// 0, 1 when the run or its report failed, 2 for bad options.
int run(const std::vector<std::string>& args, engine::GameHooks hooks, std::function<Game&()> game);

} // namespace vorpido::simulate
