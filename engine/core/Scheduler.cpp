#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Orders the heap so that the earliest due, then the oldest, is on top.
struct LaterFirst {
    template <typename Due>
    bool operator()(const Due& a, const Due& b) const {
        return a.ms != b.ms ? a.ms > b.ms : a.sequence > b.sequence;
    }
};

} // namespace

struct Scheduler::Timer final : Subscription::Link {
    double startMs = 0;
    double periodMs = 0;
    int count = 1; // 0 = for ever
    int fired = 0;
    uint64_t sequence = 0;
    bool cancelled = false;
    bool running = false;
    Scheduler::Callback fn;

    bool finished() const { return count > 0 && fired >= count; }
    bool active() const { return !cancelled && !finished(); }
    bool isActive() const override { return active(); }
    void cancel() override {
        cancelled = true;
        releaseIfDone();
    }
    // Computed from the start, never from the last firing, so nothing drifts.
    double dueMs() const { return startMs + periodMs * (fired + 1); }
    // Drops the callback (and whatever it captured) once it can never run again;
    // a running callback is dropped when it returns.
    void releaseIfDone() {
        if (!running && !active()) fn = nullptr;
    }
};

Scheduler::Scheduler(int64_t calendarAtLaunch) : calendarAtLaunch_(calendarAtLaunch) {}

Scheduler::~Scheduler() {
    // Handles may outlive the scheduler: their timers end here, and what the
    // callbacks captured goes with them.
    for (auto& due : queue_) {
        due.timer->cancelled = true;
        due.timer->fn = nullptr;
    }
}

int64_t Scheduler::calendarSeconds() const {
    return calendarAtLaunch_ + static_cast<int64_t>(std::floor(nowMs_ / 1000.0)) + calendarOffset_;
}

void Scheduler::moveCalendar(int64_t seconds) { calendarOffset_ += seconds; }

Subscription Scheduler::schedule(double periodMs, Callback fn, int count) {
    auto state = std::make_shared<Timer>();
    state->startMs = nowMs_;
    state->periodMs = periodMs;
    state->count = std::max(count, 0);
    state->sequence = nextSequence_++;
    state->fn = std::move(fn);
    enqueue(state);
    return Subscription(state);
}

void Scheduler::enqueue(std::shared_ptr<Timer> timer) {
    if (queue_.size() >= sweepAt_) dropCancelled();
    const double due = timer->dueMs();
    const uint64_t sequence = timer->sequence;
    queue_.push_back({due, sequence, std::move(timer)});
    std::push_heap(queue_.begin(), queue_.end(), LaterFirst{});
}

// Timers cancelled long before they were due would otherwise pile up.
void Scheduler::dropCancelled() {
    std::erase_if(queue_, [](const Due& due) { return !due.timer->active(); });
    std::make_heap(queue_.begin(), queue_.end(), LaterFirst{});
    sweepAt_ = std::max(kFirstSweep, 2 * queue_.size());
}

Subscription Scheduler::after(double ms, Callback fn) { return schedule(std::max(ms, 0.0), std::move(fn), 1); }

Subscription Scheduler::every(double ms, Callback fn, int count) {
    // A zero period would fire for ever at one instant; run it once a frame instead.
    return schedule(ms > 0 ? ms : kFrameMs, std::move(fn), count);
}

std::size_t Scheduler::pendingTimers() const {
    return static_cast<std::size_t>(
        std::count_if(queue_.begin(), queue_.end(), [](const Due& due) { return due.timer->active(); }));
}

bool Scheduler::fireNextDue(double untilMs) {
    while (!queue_.empty() && !queue_.front().timer->active()) {
        std::pop_heap(queue_.begin(), queue_.end(), LaterFirst{});
        queue_.pop_back();
    }
    if (queue_.empty() || queue_.front().ms > untilMs) return false;
    std::pop_heap(queue_.begin(), queue_.end(), LaterFirst{});
    const std::shared_ptr<Timer> next = std::move(queue_.back().timer);
    queue_.pop_back();

    nowMs_ = std::max(nowMs_, next->dueMs());
    ++next->fired;
    next->running = true;
    next->fn();
    next->running = false;
    next->releaseIfDone();
    if (next->active()) enqueue(next);
    return true;
}

void Scheduler::runTimersUntil(double untilMs) {
    while (fireNextDue(untilMs)) {}
    nowMs_ = std::max(nowMs_, untilMs);
}

Subscription Scheduler::onFrame(FrameCallback fn) { return frameListeners_.add(std::move(fn)); }

void Scheduler::runFrame(double frameMs) {
    runTimersUntil(frameMs);
    lastFrameMs_ = nowMs_;
    frameListeners_.visitUntil([this](const FrameCallback& fn) {
        fn(nowMs_);
        return false;
    });
}

void Scheduler::advance(double ms) { advance(ms, FrameHooks{}); }

void Scheduler::advance(double ms, const FrameHooks& hooks) {
    const double endMs = nowMs_ + std::max(ms, 0.0);
    // Frame k runs at exactly k * 1000 / 60, whatever steps the clock was moved by.
    auto frameTime = [](int64_t k) { return static_cast<double>(k) * 1000.0 / 60.0; };
    auto k = static_cast<int64_t>(std::floor(lastFrameMs_ * 60.0 / 1000.0));
    while (frameTime(k) <= lastFrameMs_ || frameTime(k) < nowMs_) ++k;
    for (; frameTime(k) <= endMs; ++k) {
        if (hooks.before) hooks.before();
        runFrame(frameTime(k));
        if (hooks.after) hooks.after();
    }
    runTimersUntil(endMs);
}

} // namespace engine
