#pragma once
// Work posted from worker threads (HTTP answers) to run on the event thread.
// The runtime drains it at the start of every frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
public:
    void post(std::function<void()> fn);
    // Runs everything posted so far, in posting order; returns how many ran.
    std::size_t drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
