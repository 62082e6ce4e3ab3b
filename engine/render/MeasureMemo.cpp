#include "engine/render/MeasureMemo.hpp"

namespace engine {

std::optional<MeasuredLines> MeasureMemo::find(const MeasureKey& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->lines;
}

void MeasureMemo::remember(const MeasureKey& key, MeasuredLines lines) {
    if (capacity_ == 0) return;
    if (const auto found = index_.find(key); found != index_.end()) {
        found->second->lines = lines;
        recent_.splice(recent_.begin(), recent_, found->second);
        return;
    }
    if (index_.size() >= capacity_) {
        index_.erase(recent_.back().key());
        recent_.pop_back();
    }
    recent_.push_front({std::string(key.font), std::string(key.text), key.pixelSize, key.boxPixels, lines});
    index_.emplace(recent_.front().key(), recent_.begin());
}

} // namespace engine
