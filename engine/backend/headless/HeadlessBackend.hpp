#pragma once
// No window: SDL on its dummy drivers, the virtual clock, and a script that
// plays the session.
#include "engine/backend/SdlSession.hpp"
#include "engine/script/Script.hpp"

#include <memory>

namespace engine {

// Points SDL at the dummy video and audio drivers, then opens it.
std::unique_ptr<SdlSession> openHeadlessSdl();

// Hands the session's context to `drive` (a script's runner, or a bot of the
// game's): `state` lines go to standard output, and a stop signal shows in
// the context's stopRequested. `lastOpenedLink` is what `browse` plays.
// Returns drive's exit status.
int driveHeadless(Runtime& runtime, std::function<nlohmann::json()> state,
                  std::function<std::optional<std::string>()> lastOpenedLink,
                  const std::function<int(ScriptContext&)>& drive);

} // namespace engine
