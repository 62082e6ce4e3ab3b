#pragma once
// A runtime on the virtual clock with fixed-width fonts, and touches sent the
// way the backends send them.
#include "engine/display/FixedWidthFonts.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine::testing {

class TestRuntime {
public:
    TestRuntime() : runtime(config(), fonts) {}

    bool touch(TouchPhase phase, double x, double y) {
        return runtime.dispatchTouch(TouchEvent{phase, x, y, x, y, 0, nullptr});
    }
    void tap(double x, double y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    // A straight drag, one move event per step, with no time passing.
    void drag(Point from, Point to, int steps = 4) {
        touch(TouchPhase::Began, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            touch(TouchPhase::Moved, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        }
        touch(TouchPhase::Ended, to.x, to.y);
    }
    Point centreOf(const DisplayObject& object) const {
        const Bounds b = object.contentBounds();
        return {b.centerX(), b.centerY()};
    }

    FixedWidthFonts fonts;
    Runtime runtime;

private:
    static RuntimeConfig config() {
        RuntimeConfig c;
        c.device.pixelWidth = 640;
        c.device.pixelHeight = 1136; // a tall phone: the visible area is taller than the canvas
        return c;
    }
};

} // namespace engine::testing
