#pragma once
// Writes what a player does in a window as a script that a headless session
// plays again step for step: `advance` for the time between inputs, then each
// input as the script command that makes the same event. Inputs are in canvas
// points, so a recording plays on any window size.
#include "engine/core/Geometry.hpp"
#include "engine/display/Events.hpp"
#include "engine/input/KeyEvent.hpp"
#include "engine/runtime/Runtime.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

class SessionRecorder {
public:
    // Each line is flushed as it is written, so a crash loses no input.
    explicit SessionRecorder(std::ostream& out) : out_(out) {}

    void comment(const std::string& text);
    // Time is written only before the next input, as one sum.
    void advance(double ms) { pendingMs_ += ms; }
    void touch(const TouchEvent& event);
    void key(const KeyEvent& event);
    void wheel(Point at, double notches);
    void system(SystemEventType type); // suspend, resume, exit
    void away(int64_t seconds);
    // The time since the last input, and a touch that began and is still held.
    void finish();

private:
    void line(const std::string& text);
    void writePending();

    std::ostream& out_;
    double pendingMs_ = 0;
    // A touch that began with no time passed since: with an end at the same
    // point it is written as one `tap`.
    std::optional<Point> heldBegan_;
};

// The shortest text that reads back as exactly `value`.
std::string exactNumber(double value);

} // namespace engine
