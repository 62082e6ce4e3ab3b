#pragma once
// The services of a desktop game: SDL_mixer sound, libcurl HTTP, and our
// stand-ins for what only a phone has.
#include "engine/services/Services.hpp"

namespace engine {

class Runtime;

struct DesktopServiceOptions {
    // Headless sessions launch nothing: web links count as opened and no app
    // is installed.
    bool launchesBrowser = true;
};

Services makeDesktopServices(Runtime& runtime, const DesktopServiceOptions& options = {});

} // namespace engine
