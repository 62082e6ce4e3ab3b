#pragma once
// No window: SDL on its dummy drivers, the virtual clock, and a script that
// plays the session.
#include "engine/backend/SdlSession.hpp"
#include "engine/script/Script.hpp"

#include <memory>

namespace engine {

// Points SDL at the dummy video and audio drivers, then opens it.
std::unique_ptr<SdlSession> openHeadlessSdl();

// Plays `script` on the runtime's virtual clock; `state` lines go to standard
// output, failures to standard error. `lastOpenedLink` is what `browse`
// plays. Returns the exit status.
int runHeadless(Runtime& runtime, const Script& script, std::function<nlohmann::json()> state,
                std::function<std::optional<std::string>()> lastOpenedLink);

} // namespace engine
