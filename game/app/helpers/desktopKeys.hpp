#pragma once
// Keys a desktop player expects: Space or Enter taps the giant object (once
// per press, however long the key is held), M turns the sound off and on,
// Escape closes the shop or the panel, F1 or ? shows the keys. F11
// (fullscreen) belongs to the window itself.
#include "engine/core/Subscription.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/app/components/keysPanel.hpp"

#include <functional>
#include <set>
#include <string>

namespace vorpido {

class DesktopKeys {
public:
    // `toggleSound` is what M does: the More panel's volume switch.
    DesktopKeys(engine::Runtime& runtime, std::function<void()> toggleSound);
    DesktopKeys(const DesktopKeys&) = delete;
    DesktopKeys& operator=(const DesktopKeys&) = delete;

    void init();
    // Handed over by the game scene once its giant object is on screen;
    // until then the tap keys do nothing.
    void setTapAction(std::function<void()> tap) { tap_ = std::move(tap); }
    // Escape closes what the game scene says is in front; false when nothing is.
    void setCloseAction(std::function<bool()> close) { close_ = std::move(close); }

private:
    bool onKey(const engine::KeyEvent& key);
    void tap();

    engine::Runtime& runtime_;
    std::function<void()> toggleSound_;
    std::function<void()> tap_;
    std::function<bool()> close_;
    KeysPanel keysPanel_;
    engine::Subscription listener_;
    std::set<std::string> held_;
};

} // namespace vorpido
