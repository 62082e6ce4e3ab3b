#include "game/app/helpers/desktopKeys.hpp"

#include "game/app/Game.hpp"

namespace vorpido {

DesktopKeys::DesktopKeys(Game& game) : game_(game) {}

void DesktopKeys::init() {
    listener_ = game_.runtime.addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); });
}

bool DesktopKeys::onKey(const engine::KeyEvent& key) {
    const bool isTapKey = key.keyName == "space" || key.keyName == "enter";
    if (!isTapKey && key.keyName != "m") return false;
    if (!key.down) {
        held_.erase(key.keyName);
        return true;
    }
    // Some platforms repeat a held key without marking it; the held set catches those too.
    if (key.repeat || !held_.insert(key.keyName).second) return true;
    if (isTapKey) tap();
    else toggleSound();
    return true;
}

// Like a finger: nothing reaches the giant object while an overlay covers it.
void DesktopKeys::tap() {
    if (game_.runtime.scenes().overlay() || !game_.gameController.currentView()) return;
    game_.gameController.tapGiantObject();
}

// The same two steps as the More panel's volume switch, so the saved setting follows.
void DesktopKeys::toggleSound() {
    game_.audio.toggleMute();
    game_.settingsModel.toggleVolume();
}

} // namespace vorpido
