#pragma once
// A mask's white area. One made from an image is read by the image service
// the first time a hit or a draw needs it, so a session that neither touches
// nor draws the masked object never decodes the mask. Hits never wait for a
// frame: whichever asks first has it read.
#include "engine/core/Geometry.hpp"

#include <functional>
#include <optional>
#include <utility>

namespace engine {

class WhiteArea {
public:
    using Reader = std::function<std::optional<Bounds>()>;

    WhiteArea() = default; // none: nothing is clipped
    WhiteArea(const Bounds& known) : area_(known) {}
    // Read by `reader` when first needed; the answer is kept.
    static WhiteArea readLater(Reader reader) {
        WhiteArea later;
        later.reader_ = std::move(reader);
        return later;
    }

    const std::optional<Bounds>& value() const {
        if (reader_) {
            area_ = reader_();
            reader_ = nullptr;
        }
        return area_;
    }
    explicit operator bool() const { return value().has_value(); }
    const Bounds& operator*() const { return *value(); }
    const Bounds* operator->() const { return &*value(); }
    void reset() {
        area_.reset();
        reader_ = nullptr;
    }

private:
    mutable std::optional<Bounds> area_;
    mutable Reader reader_; // set until the area is read
};

} // namespace engine
