#include "engine/backend/sdl/KeyNames.hpp"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::string keyNameFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: return "escape"; // the back key unless the game closes something with it
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    default: break;
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

} // namespace engine
