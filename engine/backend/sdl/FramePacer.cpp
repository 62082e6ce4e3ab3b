/*
 * Sleeps off whatever the frame's work left of its time slot, measured from the end of the
 * previous wait.
 */
#include "engine/backend/sdl/FramePacer.hpp"

#include <SDL_timer.h>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : frameMs_(1000.0 / framesPerSecond),
      frequency_(SDL_GetPerformanceFrequency()),
      frameStart_(SDL_GetPerformanceCounter()) {}

void FramePacer::waitForNextFrame() {
    const auto elapsedMs = [this] {
        return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) * 1000.0 / frequency_;
    };
    const double remaining = frameMs_ - elapsedMs();
    // The fraction is cut off: at 60 frames a second, 5 ms of work leaves 11.67 and sleeps 11.
    if (remaining >= 1) SDL_Delay(static_cast<uint32_t>(remaining));
    frameStart_ = SDL_GetPerformanceCounter();
}

} // namespace engine
