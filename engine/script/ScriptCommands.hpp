#pragma once
#include "engine/script/Script.hpp"

#include <string>
#include <vector>

namespace engine {

// Turns the words of one line (command and arguments) into its action; the
// built-in commands first, then the game's. Throws CommandError for an
// unknown command or wrong arguments.
ScriptAction bindCommand(const std::vector<std::string>& words, const GameCommands& gameCommands = {});

} // namespace engine
