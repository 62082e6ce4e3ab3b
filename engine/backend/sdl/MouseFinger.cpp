/*
 * Turns mouse buttons and motion into the touch events of one finger. A press starts a touch, and
 * moves and releases yield nothing unless one is under way.
 */
#include "engine/backend/sdl/MouseFinger.hpp"

namespace engine {

Point devicePixelToCanvas(const DisplayGeometry& geometry, double pixelX, double pixelY) {
    const double scale = geometry.scale();
    return {pixelX / scale - geometry.horizontalGap(), pixelY / scale - geometry.verticalGap()};
}

TouchEvent MouseFinger::event(TouchPhase phase, Point at) const {
    TouchEvent touch;
    touch.phase = phase;
    touch.x = at.x;
    touch.y = at.y;
    touch.id = kTouchId;
    return touch;
}

std::optional<TouchEvent> MouseFinger::press(Point at, uint32_t timeMs) {
    // Focus at 1000 and a press at 1100 differ by 100, so that press is dropped.
    const bool focusClick = focusGainedAt_ && timeMs - *focusGainedAt_ <= kFocusClickMs;
    // Cleared by the first press, so a quick second click already counts.
    focusGainedAt_.reset();
    if (focusClick || down_) return std::nullopt;
    down_ = true;
    last_ = at;
    return event(TouchPhase::Began, at);
}

std::optional<TouchEvent> MouseFinger::move(Point at) {
    if (!down_) return std::nullopt;
    last_ = at;
    return event(TouchPhase::Moved, at);
}

std::optional<TouchEvent> MouseFinger::release(Point at) {
    if (!down_) return std::nullopt;
    down_ = false;
    return event(TouchPhase::Ended, at);
}

std::optional<TouchEvent> MouseFinger::focusLost() {
    if (!down_) return std::nullopt;
    down_ = false;
    // Losing focus brings no position, so the last known one is used.
    return event(TouchPhase::Cancelled, last_);
}

} // namespace engine
