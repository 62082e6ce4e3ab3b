#include "game/app/helpers/desktopKeys.hpp"

namespace vorpido {

DesktopKeys::DesktopKeys(engine::Runtime& runtime, std::function<void()> toggleSound)
    : runtime_(runtime), toggleSound_(std::move(toggleSound)), keysPanel_(runtime) {}

void DesktopKeys::init() {
    listener_ = runtime_.addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); });
}

bool DesktopKeys::onKey(const engine::KeyEvent& key) {
    if (key.keyName == "escape") return key.down && !key.repeat && close_ && close_();
    if (KeysPanel::isToggleKey(key.keyName)) {
        if (key.down && !key.repeat) keysPanel_.toggle();
        return true;
    }
    const bool isTapKey = key.keyName == "space" || key.keyName == "enter";
    if (!isTapKey && key.keyName != "m") return false;
    if (!key.down) {
        held_.erase(key.keyName);
        return true;
    }
    // Some platforms repeat a held key without marking it; the held set catches those too.
    if (key.repeat || !held_.insert(key.keyName).second) return true;
    if (isTapKey) tap();
    else toggleSound_();
    return true;
}

// Like a finger: nothing reaches the giant object while an overlay covers it.
void DesktopKeys::tap() {
    if (runtime_.scenes().overlay() || !tap_) return;
    tap_();
}

} // namespace vorpido
