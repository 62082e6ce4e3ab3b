#include "game/app/views/cursorRing.hpp"

#include "engine/animation/Transitions.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorpido {
namespace {
constexpr double kStepDegrees = 360.0 / CursorRing::kCursorCount;
constexpr double kRingMargin = 20; // outer radius beyond the object's edge
constexpr double kTapDepth = 10;   // how far a cursor moves in to tap
constexpr double kMoveMs = 200;
constexpr double kFirstWaitMs = 10000, kStaggerMs = 300, kWaitMs = 10000;
constexpr double kTurnPerFrame = 0.1;
} // namespace

CursorRing::CursorRing(engine::Runtime& runtime, engine::Group& parent, const std::string& image, double x, double y,
                       double objectWidth)
    : runtime_(runtime) {
    engine::Display& display = runtime.display();
    group_ = display.newGroup(&parent);
    group_->x = x;
    group_->y = y;
    const double outer = objectWidth / 2 + kRingMargin, inner = outer - kTapDepth;
    for (int i = 1; i <= kCursorCount; ++i) {
        const double degrees = i * kStepDegrees;
        const double radians = degrees * std::numbers::pi / 180;
        const engine::Point direction{std::cos(radians), std::sin(radians)};
        Cursor cursor{display.newImageRect(group_.get(), image, 17.4, 22.8),
                      {outer * direction.x, outer * direction.y},
                      {inner * direction.x, inner * direction.y},
                      {}};
        cursor.image->x = cursor.rest.x;
        cursor.image->y = cursor.rest.y;
        // The image points up at rotation 0; turned this way it points at the centre.
        cursor.image->rotation = degrees + 270;
        cursor.image->isVisible = false;
        cursors_.push_back(std::move(cursor));
    }
    // The taps are only a show: in a session nothing draws, the cursors stay at rest.
    if (!runtime.isDrawn()) return;
    for (std::size_t index = 0; index < cursors_.size(); ++index)
        waitAndTap(index, kFirstWaitMs + static_cast<double>(index + 1) * kStaggerMs);
}

void CursorRing::release(int count) {
    // A count of 50 shows the whole ring and a negative one shows nothing new, so the index stays
    // within cursors_.
    const int shown = std::clamp(count, 0, kCursorCount);
    for (int i = 0; i < shown; ++i) cursors_[i].image->isVisible = true;
}

void CursorRing::turn(double frames) { group_->rotation += kTurnPerFrame * frames; }

int CursorRing::visibleCount() const {
    return static_cast<int>(
        std::count_if(cursors_.begin(), cursors_.end(), [](const Cursor& cursor) { return cursor.image->isVisible; }));
}

void CursorRing::waitAndTap(std::size_t index, double waitMs) {
    cursors_[index].step = runtime_.scheduler().after(waitMs, [this, index] {
        Cursor& cursor = cursors_[index];
        engine::TweenParams in;
        in.x = cursor.tap.x;
        in.y = cursor.tap.y;
        in.time = kMoveMs;
        in.onComplete = [this, index] {
            Cursor& cursor = cursors_[index];
            engine::TweenParams out;
            out.x = cursor.rest.x;
            out.y = cursor.rest.y;
            out.time = kMoveMs;
            out.onComplete = [this, index] { waitAndTap(index, kWaitMs); };
            cursor.step = runtime_.transitions().to(cursor.image, out);
        };
        cursor.step = runtime_.transitions().to(cursor.image, in);
    });
}

} // namespace vorpido
