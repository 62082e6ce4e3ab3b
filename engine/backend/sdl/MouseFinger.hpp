#pragma once
// The mouse as one finger on the canvas. A press that only gives the window
// focus is not a touch, and neither is its release.
#include "engine/display/Display.hpp"

#include <cstdint>
#include <optional>

namespace engine {

// A device-pixel position (the renderer's logical size) in canvas units.
Point devicePixelToCanvas(const DisplayGeometry& geometry, double pixelX, double pixelY);

class MouseFinger {
public:
    static constexpr int kTouchId = 1;
    // A press this soon after the window gained focus is the click that focused it.
    static constexpr uint32_t kFocusClickMs = 150;

    void focusGained(uint32_t timeMs) { focusGainedAt_ = timeMs; }
    std::optional<TouchEvent> press(Point at, uint32_t timeMs);
    std::optional<TouchEvent> move(Point at);
    std::optional<TouchEvent> release(Point at);
    // The button may come up where we never hear of it: let the touch go.
    std::optional<TouchEvent> focusLost();
    bool isDown() const { return down_; }

private:
    TouchEvent event(TouchPhase phase, Point at) const;
    std::optional<uint32_t> focusGainedAt_;
    bool down_ = false;
    Point last_;
};

} // namespace engine
