#pragma once
// What the house ads use of the platform: where they draw, the keys they hear
// first, the clock of their refresh, and the system that opens their links.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Trace.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/KeyEvent.hpp"
#include "engine/services/SystemService.hpp"

namespace engine {

struct HouseAdPlace {
    MainQueue& queue;
    Trace& trace;
    Display& display;
    KeyListeners& platformKeys;
    Scheduler& scheduler;
    SystemService& system;
};

} // namespace engine
