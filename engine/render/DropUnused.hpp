#pragma once
// Frame-aged caches: entries carry the frame they were last drawn in.
#include <cstdint>

namespace engine {

// Erases the entries of `entries` (a map whose values have `lastUsed`) not
// used within `keepFrames` of `frame`, passing each to `release` first.
template <typename Map, typename Release>
void dropUnused(Map& entries, std::uint64_t frame, std::uint64_t keepFrames, Release release) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed <= keepFrames) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries.erase(it);
    }
}

} // namespace engine
