#pragma once
// Service answers never arrive inside the call: they wait in the main queue
// for the next frame, as they would from a real platform.
#include "engine/core/MainQueue.hpp"

#include <utility>

namespace engine {

template <class Callback, class Answer>
void postAnswer(MainQueue& queue, Callback callback, Answer answer)
{
    if (!callback)
        return;
    queue.post([callback = std::move(callback), answer = std::move(answer)] { callback(answer); });
}

} // namespace engine
