#pragma once
// Caps the loop at a frame rate so an idle game (no vsync, or a hidden
// window that presents nothing) sleeps instead of spinning a core.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond);
    // Sleeps until the next frame is due, then marks its start.
    void waitForNextFrame();

private:
    double frameMs_;
    uint64_t frequency_;
    uint64_t frameStart_;
};

} // namespace engine
