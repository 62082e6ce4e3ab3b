#pragma once
// Keys a desktop player expects: Space or Enter taps the giant object (once
// per press, however long the key is held), M turns the sound off and on.
// F11 (fullscreen) belongs to the window itself.
#include "engine/core/Subscription.hpp"
#include "engine/runtime/Runtime.hpp"

#include <set>
#include <string>

namespace vorpido {

class Game;

class DesktopKeys {
public:
    explicit DesktopKeys(Game& game);
    DesktopKeys(const DesktopKeys&) = delete;
    DesktopKeys& operator=(const DesktopKeys&) = delete;

    void init();

private:
    bool onKey(const engine::KeyEvent& key);
    void tap();
    void toggleSound();

    Game& game_;
    engine::Subscription listener_;
    std::set<std::string> held_;
};

} // namespace vorpido
