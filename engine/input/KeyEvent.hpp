#pragma once
// A key as the backends report it, and the listeners that hear keys.
#include "engine/core/ListenerList.hpp"

#include <string>

namespace engine {

struct KeyEvent {
    std::string keyName; // "back", "space", "enter", "m", "f11", ...
    bool down = true;
    bool repeat = false;
};

// Asked in registration order until one returns true (handled).
using KeyListeners = ListenerList<bool(const KeyEvent&)>;

} // namespace engine
