#pragma once
// A once-a-second memory report for development; the game never starts it.
#include "engine/core/Subscription.hpp"

#include <functional>
#include <string>

namespace engine {
class Scheduler;
}

namespace vorpido {

struct MemoryReport {
    std::string memoryMessage;  // "MEMORY: %.3f KB"
    std::string textureMessage; // "TEXTURE: %f" (megabytes)
};

class MemoryCheck {
public:
    explicit MemoryCheck(engine::Scheduler& scheduler);
    // Reports every 1000 ms for the rest of the run; without a callback the
    // two texts go to the console.
    void start(std::function<void(const MemoryReport&)> callback = {});

private:
    engine::Scheduler& scheduler_;
    engine::Subscription timer_;
};

} // namespace vorpido
