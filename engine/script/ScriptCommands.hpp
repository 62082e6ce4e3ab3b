#pragma once
#include "engine/script/Script.hpp"

#include <string>
#include <vector>

namespace engine {

// Turns the words of one line (command and arguments) into its action; the
// built-in commands first, then the game's. Throws CommandError for an
// unknown command or wrong arguments.
ScriptAction bindCommand(const std::vector<std::string>& words, const GameCommands& gameCommands = {});

// What `state` prints: the game's part, the virtual time and the front alert.
nlohmann::json stateLine(Runtime& runtime, const std::function<nlohmann::json()>& gameState);

} // namespace engine
