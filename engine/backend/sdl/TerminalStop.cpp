#include "engine/backend/sdl/TerminalStop.hpp"

#include <csignal>

namespace engine::terminalStop {
namespace {

// A signal handler can only reach a flag of this kind.
volatile std::sig_atomic_t stopAsked = 0;

void onStop(int) { stopAsked = 1; }

void handleStops() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

} // namespace

void install() {
    struct sigaction current {};
    if (sigaction(SIGTSTP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
    handleStops();
}

bool requested() { return stopAsked != 0; }

void stopHere() {
    stopAsked = 0;
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    handleStops();
}

} // namespace engine::terminalStop
