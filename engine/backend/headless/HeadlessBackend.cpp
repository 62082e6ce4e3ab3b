#include "engine/backend/headless/HeadlessBackend.hpp"

#include "engine/backend/headless/StopSignals.hpp"
#include <functional>

#include <SDL.h>
#include <iostream>

namespace engine {

std::unique_ptr<SdlSession> openHeadlessSdl() {
    // Override whatever the environment says: a headless run must never
    // reach for a real screen or sound card.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    stopSignals::install();
    return std::make_unique<SdlSession>();
}

int driveHeadless(Runtime& runtime, std::function<nlohmann::json()> state,
                  std::function<std::optional<std::string>()> lastOpenedLink,
                  const std::function<int(ScriptContext&)>& drive) {
    ScriptContext context{runtime, std::move(state), std::cout};
    context.lastOpenedLink = std::move(lastOpenedLink);
    context.stopRequested = stopSignals::requested;
    return drive(context);
}

} // namespace engine
