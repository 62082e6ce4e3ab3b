#pragma once
// Which objects are drawn at a scale that changes frame after frame, as a
// text growing in a tween is. Such a text is stretched from one image rather
// than rendered anew at every size it passes through.
#include <cstdint>
#include <unordered_map>

namespace engine {

class ScaleChanges {
public:
    // Notes that `object` is drawn at `scale` in this frame; true when its
    // scale changed in each of the last two frames.
    bool isAnimated(const void* object, double scale);
    // Forgets the objects not drawn in the frame that ends.
    void endFrame();
    std::size_t size() const { return seen_.size(); }

private:
    struct Seen {
        double scale = 0;
        int changes = 0; // in a row, one a frame
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<const void*, Seen> seen_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
