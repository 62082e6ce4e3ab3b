#include "engine/backend/sdl/TerminalStop.hpp"

#include <csignal>

namespace engine::terminalStop {
namespace {

// A signal handler can only reach a flag of this kind.
volatile std::sig_atomic_t stopAsked = 0;

void onStop(int) { stopAsked = 1; }

} // namespace

void install() {
    struct sigaction current {};
    if (sigaction(SIGTSTP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

bool requested() { return stopAsked != 0; }

void stopHere() {
    stopAsked = 0;
    // SIGTSTP's own stop is dropped in a process group without a shell (a
    // launcher's, a test's); the stop was asked for, so it is SIGSTOP's.
    std::raise(SIGSTOP);
}

} // namespace engine::terminalStop
