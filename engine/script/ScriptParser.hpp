#pragma once
#include "engine/script/Script.hpp"

#include <istream>
#include <string>

namespace engine {

// One command per line; `#` starts a comment; blank lines are skipped.
// Throws ScriptError for the first bad line.
Script parseScript(std::istream& in, const GameCommands& gameCommands = {});

// `file` "-" reads `standardInput`. Throws ScriptError when unreadable.
Script loadScript(const std::string& file, std::istream& standardInput, const GameCommands& gameCommands = {});

} // namespace engine
