#pragma once
// Work posted from worker threads (HTTP answers) to run on the event thread.
// The runtime drains it at the start of every frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class MainQueue {
public:
    // Work that will be posted later (an answer still in flight). While one
    // is held the queue is not idle, so a scripted session can wait for the
    // network to settle. Move-only; it ends when destroyed.
    class Expected {
    public:
        Expected() = default;
        Expected(Expected&& other) noexcept : queue_(std::exchange(other.queue_, nullptr)) {}
        Expected& operator=(Expected&& other) noexcept;
        ~Expected() { end(); }

    private:
        friend class MainQueue;
        explicit Expected(MainQueue* queue) : queue_(queue) {}
        void end();
        MainQueue* queue_ = nullptr;
    };

    void post(std::function<void()> fn);
    // Posts `fn`; `expected` ends once `fn` has run.
    void post(Expected expected, std::function<void()> fn);
    Expected expect();
    // Runs everything posted so far, in posting order; returns how many ran.
    std::size_t drain();
    bool empty() const;
    // Nothing posted and nothing expected.
    bool idle() const;

private:
    struct Task {
        std::function<void()> fn;
        Expected expected;
    };
    mutable std::mutex mutex_;
    std::vector<Task> pending_;
    std::atomic<bool> posted_{false}; // pending_ holds work
    std::atomic<int> expected_{0};
};

} // namespace engine
