#pragma once
#include <SDL_keycode.h>
#include <string>

namespace engine {

// The engine's key name for a desktop key: Escape is the phone's back key,
// Return "enter", the rest SDL's own name in lower case ("space", "m", "f11").
std::string keyNameFor(SDL_Keycode key);

} // namespace engine
