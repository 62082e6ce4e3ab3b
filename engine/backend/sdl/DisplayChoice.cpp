#include "engine/backend/sdl/DisplayChoice.hpp"

namespace engine {
namespace {

std::optional<std::string> setVariable(const EnvironmentLookup& environment, const char* name) {
    auto value = environment(name);
    if (value && value->empty()) value.reset();
    return value;
}

void add(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

} // namespace

DisplayChoice chooseDisplay(const EnvironmentLookup& environment) {
    DisplayChoice choice;
    choice.userChose = setVariable(environment, "SDL_VIDEODRIVER").has_value();
    std::string drivers;
    if (const auto wayland = setVariable(environment, "WAYLAND_DISPLAY")) {
        add(choice.displayName, "WAYLAND_DISPLAY=" + *wayland);
        drivers = "wayland";
    }
    if (const auto x11 = setVariable(environment, "DISPLAY")) {
        add(choice.displayName, "DISPLAY=" + *x11);
        // SDL's own order: X11 first, Wayland where only it is offered.
        drivers = drivers.empty() ? "x11" : "x11,wayland";
    }
    if (!choice.userChose) choice.drivers = drivers;
    return choice;
}

std::string noDisplayMessage(const std::string& program, const std::string& runCommand, const DisplayChoice& choice) {
    const std::string what =
        choice.displayName.empty() ? "no display found" : "no display could be opened at " + choice.displayName;
    return program + ": " + what + "; run it under Xvfb (xvfb-run -a " + runCommand + ") or headless (" + program +
           " --headless --script FILE)";
}

} // namespace engine
