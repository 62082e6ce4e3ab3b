#include "engine/backend/headless/StopSignals.hpp"

#include <SDL.h>
#include <csignal>

namespace engine::stopSignals {
namespace {

// A signal handler can only reach a flag of this kind.
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) { stopRequested = 1; }

} // namespace

void install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool requested() { return stopRequested != 0; }

} // namespace engine::stopSignals
