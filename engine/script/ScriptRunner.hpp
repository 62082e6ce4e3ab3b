#pragma once
#include "engine/script/Script.hpp"

#include <ostream>

namespace engine {

// Runs the steps in order until the end or `exit`; a stop asked for from
// outside ends the session as closing the window does. A failing step prints
// "script:LINE: message" on `errors` and stops the run. Returns the exit
// status: 0, or 2 after a failing step.
int runScript(const Script& script, ScriptContext& context, std::ostream& errors);

} // namespace engine
