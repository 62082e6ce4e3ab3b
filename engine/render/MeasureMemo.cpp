#include "engine/render/MeasureMemo.hpp"

namespace engine {

std::strong_ordering MeasureKey::operator<=>(const MeasureKey& other) const {
    if (const auto order = text <=> other.text; order != 0) return order;
    if (const auto order = pixelSize <=> other.pixelSize; order != 0) return order;
    if (const auto order = boxPixels <=> other.boxPixels; order != 0) return order;
    return font <=> other.font;
}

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
        index_.erase(recent_.back().entry);
        recent_.pop_back();
    }
    recent_.push_front({std::string(key.font), std::string(key.text), key.pixelSize, key.boxPixels, lines, {}});
    recent_.front().entry = index_.emplace(recent_.front().key(), recent_.begin()).first;
}

} // namespace engine
