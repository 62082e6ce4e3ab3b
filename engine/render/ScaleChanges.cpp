#include "engine/render/ScaleChanges.hpp"

#include "engine/render/DropUnused.hpp"

namespace engine {

namespace {

constexpr int changesOfAnAnimation = 2;

} // namespace

bool ScaleChanges::isAnimated(const void* object, double scale) {
    auto [found, fresh] = seen_.try_emplace(object, Seen{scale, 0, frame_});
    Seen& seen = found->second;
    if (!fresh && seen.lastUsed != frame_) {
        seen.changes = seen.scale == scale ? 0 : seen.changes + 1;
        seen.scale = scale;
        seen.lastUsed = frame_;
    }
    return seen.changes >= changesOfAnAnimation;
}

void ScaleChanges::endFrame() {
    ++frame_;
    // An object missing from one frame starts afresh when it comes back.
    dropUnused(seen_, frame_, 1, [](Seen&) {});
}

} // namespace engine
