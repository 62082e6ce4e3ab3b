#pragma once
// The ring of 37 cursors around the giant object. Every cursor taps in a
// loop for ever, visible or not, so a released cursor joins in step; the
// taps only show, so where nothing is drawn they rest.
#include "engine/core/Subscription.hpp"
#include "engine/display/Display.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace vorpido {

class CursorRing {
public:
    static constexpr int kCursorCount = 37;

    // Builds the ring of `image` into `parent`, centred at (x, y) around an object of `objectWidth`.
    CursorRing(engine::Runtime& runtime, engine::Group& parent, const std::string& image, double x, double y,
               double objectWidth);
    CursorRing(const CursorRing&) = delete;
    CursorRing& operator=(const CursorRing&) = delete;

    // Shows cursors 1 to count; never hides one.
    void release(int count);
    // The ring turns by 0.1 degree per frame's time (1/60 s); `frames` may hold a fraction.
    void turn(double frames);
    int visibleCount() const;
    const engine::GroupPtr& group() const { return group_; }

private:
    struct Cursor {
        std::shared_ptr<engine::Image> image;
        engine::Point rest, tap;
        engine::Subscription step; // its wait, or its move in or out
    };
    void waitAndTap(std::size_t index, double waitMs);

    engine::Runtime& runtime_;
    engine::GroupPtr group_;
    std::vector<Cursor> cursors_;
};

} // namespace vorpido
