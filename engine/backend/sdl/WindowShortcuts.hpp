#pragma once
// Keys that belong to the window, as in any desktop program, and never reach
// the game: F11 and Alt+Enter toggle fullscreen, Ctrl+Q quits.
#include <SDL_keyboard.h>

namespace engine {

enum class WindowShortcut { None, ToggleFullscreen, Quit };

WindowShortcut windowShortcutFor(const SDL_Keysym& key);

} // namespace engine
