/*
 * Keeps measured layouts in a list ordered by use, with a map from key to list node for lookup.
 */
#include "engine/render/MeasureMemo.hpp"

namespace engine {

std::optional<MeasuredLines> MeasureMemo::find(const MeasureKey& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    // Splicing moves the node without invalidating iterators, so index_ stays correct.
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->second;
}

void MeasureMemo::remember(const MeasureKey& key, MeasuredLines lines) {
    if (capacity_ == 0) return;
    if (const auto found = index_.find(key); found != index_.end()) {
        found->second->second = lines;
        recent_.splice(recent_.begin(), recent_, found->second);
        return;
    }
    if (index_.size() >= capacity_) {
        // The index entry goes first, since its key is read from the list node.
        index_.erase(recent_.back().first);
        recent_.pop_back();
    }
    recent_.emplace_front(key, lines);
    index_.emplace(key, recent_.begin());
}

} // namespace engine
