/*
 * Starts SDL on construction and shuts it down on destruction, but only after a successful start.
 */
#include "engine/backend/SdlSession.hpp"

#include <SDL.h>

namespace engine {

SdlSession::SdlSession() {
    open_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    if (!open_) error_ = SDL_GetError();
}

SdlSession::~SdlSession() {
    if (open_) SDL_Quit();
}

} // namespace engine
