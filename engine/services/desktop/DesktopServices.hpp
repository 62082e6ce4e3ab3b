#pragma once
// The services of a desktop game: SDL_mixer sound, libcurl HTTP, and our
// stand-ins for what only a phone has.
#include "engine/services/Services.hpp"
#include "engine/services/desktop/ServiceSettings.hpp"

#include <functional>
#include <string>

namespace engine {

class Runtime;

struct DesktopServiceOptions {
    // Headless sessions launch nothing: web links count as opened and no app
    // is installed.
    bool launchesBrowser = true;
    // Without a browser: hears of every link the game opens.
    std::function<void(const std::string& url)> linkOpened;
    ServiceSettings settings;
};

Services makeDesktopServices(Runtime& runtime, const DesktopServiceOptions& options = {});

} // namespace engine
