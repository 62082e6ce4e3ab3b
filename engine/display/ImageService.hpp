#pragma once
// What the display needs to know of image files without drawing them. The
// runtime owns one; a mask's white area comes from it when a hit or a draw
// first needs it, so hit testing never waits for a frame to be drawn.
#include "engine/core/Geometry.hpp"

#include <optional>
#include <string>

namespace engine {

class ImageService {
public:
    virtual ~ImageService() = default;
    // The white area of a mask image in base-file pixels around its centre;
    // nothing when the file is missing or unreadable.
    virtual std::optional<Bounds> maskWhiteArea(const std::string& path) = 0;
    // Whether the file holds a picture that can be shown, read afresh each
    // time: a file that came from outside may not be one.
    virtual bool canRead(const std::string& path) = 0;
};

} // namespace engine
