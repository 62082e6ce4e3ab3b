#pragma once
// The only source of time. Timers fire at their exact due time, in due order,
// ties in creation order; a callback may create or cancel any timer, itself too.
#include "engine/core/ListenerList.hpp"
#include "engine/core/Subscription.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scheduler;

class Scheduler {
public:
    using Callback = std::function<void()>;
    using FrameCallback = std::function<void(double nowMs)>;
    static constexpr double kFrameMs = 1000.0 / 60.0;

    // calendarAtLaunch: seconds since the epoch at launch.
    explicit Scheduler(int64_t calendarAtLaunch);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    double nowMs() const { return nowMs_; } // milliseconds since launch
    int64_t calendarSeconds() const;        // wall clock, seconds since the epoch
    void moveCalendar(int64_t seconds);     // jumps the calendar (a player away)

    // Each returns the handle that keeps the timer or listener alive.
    Subscription after(double ms, Callback fn);
    Subscription every(double ms, Callback fn, int count = 0); // count 0 = for ever
    Subscription onFrame(FrameCallback fn);                    // per-frame event

    // Driving. A frame first fires every timer due up to its time, then the
    // frame listeners in registration order. frameMs is the frame's time in
    // milliseconds since launch (the real clock); it never moves time back.
    void runFrame(double frameMs);
    // Virtual clock: runs frames at exactly 60 per second up to now + ms and
    // fires every timer at its due time, also between frames.
    void advance(double ms);
    // The same, with work of the owner around each frame (posted work before,
    // scene changes after).
    struct FrameHooks {
        std::function<void()> before, after;
    };
    void advance(double ms, const FrameHooks& hooks);
    // Fires the timers due up to `untilMs` without a frame.
    void runTimersUntil(double untilMs);

    std::size_t pendingTimers() const;

private:
    bool fireNextDue(double untilMs);
    struct Timer;
    // A timer's place in the queue: its next due time, ties in creation order.
    struct Due {
        double ms;
        uint64_t sequence;
        std::shared_ptr<Timer> timer;
    };
    Subscription schedule(double periodMs, Callback fn, int count);
    void enqueue(std::shared_ptr<Timer> timer);
    void dropCancelled();

    double nowMs_ = 0;
    int64_t calendarAtLaunch_;
    int64_t calendarOffset_ = 0;
    uint64_t nextSequence_ = 0;
    // A min-heap on (ms, sequence); a cancelled timer leaves when it comes up
    // or when the queue is swept.
    std::vector<Due> queue_;
    std::size_t sweepAt_ = kFirstSweep;
    static constexpr std::size_t kFirstSweep = 64;
    ListenerList<void(double)> frameListeners_;
    double lastFrameMs_ = 0; // launch counts as the frame at 0
};

} // namespace engine
