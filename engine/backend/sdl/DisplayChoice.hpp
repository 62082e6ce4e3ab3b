#pragma once
// Which of SDL's video drivers a window may open on. In a desktop session a
// window nobody can see is worse than none: SDL's offscreen and dummy drivers
// are only for a user who names one in SDL_VIDEODRIVER.
#include "engine/backend/LaunchSetup.hpp"

#include <optional>
#include <string>

namespace engine {

struct DisplayChoice {
    bool userChose = false;  // SDL_VIDEODRIVER is set: SDL takes it as it is
    std::string drivers;     // else SDL's drivers for the session's display variables, comma-separated
    std::string displayName; // what the variables name, "DISPLAY=:0" or "WAYLAND_DISPLAY=wayland-0, DISPLAY=:0"
};

// Empty drivers (and no choice of the user's) when no display variable is set.
DisplayChoice chooseDisplay(const EnvironmentLookup& environment);

// The one line the player reads when no window can be opened. `runCommand`
// is how this copy of the program is started ("make run" in the build tree).
std::string noDisplayMessage(const std::string& program, const std::string& runCommand, const DisplayChoice& choice);

} // namespace engine
