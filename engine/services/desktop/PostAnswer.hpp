#pragma once
// Service answers never arrive inside the call: they wait in the main queue
// for the next frame, as they would from a real platform.
#include "engine/core/MainQueue.hpp"

#include <utility>

namespace engine {

// `expected` ends once the callback has run (or at once when there is none).
template <class Callback, class Answer>
void postAnswer(MainQueue& queue, MainQueue::Expected expected, Callback callback, Answer answer) {
    if (!callback) return;
    queue.post(std::move(expected), [callback = std::move(callback), answer = std::move(answer)] { callback(answer); });
}

template <class Callback, class Answer>
void postAnswer(MainQueue& queue, Callback callback, Answer answer) {
    postAnswer(queue, MainQueue::Expected{}, std::move(callback), std::move(answer));
}

} // namespace engine
