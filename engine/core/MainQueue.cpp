#include "engine/core/MainQueue.hpp"

namespace engine {

MainQueue::Expected& MainQueue::Expected::operator=(Expected&& other) noexcept {
    if (this != &other) {
        end();
        queue_ = std::exchange(other.queue_, nullptr);
    }
    return *this;
}

void MainQueue::Expected::end() {
    if (queue_) --queue_->expected_;
    queue_ = nullptr;
}

MainQueue::Expected MainQueue::expect() {
    ++expected_;
    return Expected(this);
}

void MainQueue::post(std::function<void()> fn) { post(Expected{}, std::move(fn)); }

void MainQueue::post(Expected expected, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(fn), std::move(expected)});
    posted_.store(true, std::memory_order_release);
}

std::size_t MainQueue::drain() {
    // Every frame drains, and almost always finds nothing: that costs no lock.
    if (!posted_.load(std::memory_order_acquire)) return 0;
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
        posted_.store(false, std::memory_order_relaxed);
    }
    // Run outside the lock: a task may post more work (it runs next frame).
    // A task's expectation ends only after it ran, with the batch.
    for (auto& task : batch) task.fn();
    return batch.size();
}

bool MainQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

bool MainQueue::idle() const { return expected_ == 0 && empty(); }

} // namespace engine
