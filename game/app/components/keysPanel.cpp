#include "game/app/components/keysPanel.hpp"

#include "game/app/helpers/keyGuide.hpp"

namespace vorpido {

KeysPanel::KeysPanel(engine::Runtime& runtime) : runtime_(runtime), card_(runtime.display(), "keys") {}

// "/" is the key that gives "?" on most layouts.
bool KeysPanel::isToggleKey(const std::string& keyName) { return keyName == "f1" || keyName == "?" || keyName == "/"; }

void KeysPanel::toggle() {
    if (isOpen()) close();
    else open();
}

void KeysPanel::open() {
    std::vector<engine::ListCardRow> rows;
    for (const keyGuide::Line& line : keyGuide::lines()) rows.push_back({line.keys, line.action});
    card_.open("Keys", rows, [this] { keyListener_.cancel(); });
    // Asked before the game's keys, so nothing beneath the card reacts.
    keyListener_ = runtime_.addPlatformKeyListener([this](const engine::KeyEvent& key) {
        const bool closes = key.keyName == "back" || key.keyName == "escape" || isToggleKey(key.keyName);
        if (closes && key.down && !key.repeat) close();
        return true;
    });
}

void KeysPanel::close() {
    card_.close();
    keyListener_.cancel();
}

} // namespace vorpido
