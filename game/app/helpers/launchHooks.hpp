#pragma once
// What the engine's application needs to run this game: names, resources,
// the device's canvas, how to build, script and tear down the game. Shared by
// the game and by the economy report's program, which plays the same game.
#include "engine/backend/Application.hpp"
#include "engine/core/Subscription.hpp"

#include <memory>
#include <string>

namespace vorpido {

class Game;

// The game while a session runs; the hooks build and drop it.
struct RunningGame {
    std::unique_ptr<Game> game;
    engine::Subscription lifecycleLog;
    RunningGame();
    ~RunningGame();
};

// `installedResources`: the resource root relative to the installed program's folder.
engine::GameHooks launchHooks(RunningGame& running, const std::string& version, const std::string& installedResources);

} // namespace vorpido
