#pragma once
// Script-only commands of scripted sessions: test entries into what no
// player action reaches yet. A player never sees them.
//
//   rating askToRate | askToRate2   one request to the rating prompts
#include "engine/script/Script.hpp"

#include <functional>

namespace vorpido {

class Game;

namespace sessionCommands {

// `game` answers the game the session runs at the time a command runs.
engine::GameCommands of(std::function<Game&()> game);

} // namespace sessionCommands
} // namespace vorpido
