#include "engine/backend/sdl/WindowShortcuts.hpp"

namespace engine {

WindowShortcut windowShortcutFor(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    if (key.sym == SDLK_F11) return WindowShortcut::ToggleFullscreen;
    if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) return WindowShortcut::ToggleFullscreen;
    if (ctrl && key.sym == SDLK_q) return WindowShortcut::Quit;
    return WindowShortcut::None;
}

} // namespace engine
