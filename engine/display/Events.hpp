#pragma once
#include <string>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Coordinates are canvas (content) units.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    int id = 0;                      // which finger
    DisplayObject* target = nullptr; // the object whose handler is called
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

const char* phaseName(TouchPhase phase); // "began", "moved", "ended", "cancelled"

} // namespace engine
