#pragma once
#include "engine/display/DisplayObject.hpp"

#include <string>
#include <vector>

namespace engine {

// An image file shown at a given size. `path` is relative to the resource
// root; the renderer picks the @2 or @4 file by the scale factor and draws a
// placeholder when the file is missing.
class Image : public DisplayObject {
public:
    Image(std::string path, double w, double h) : path(std::move(path)) { setSize(w, h); }
    DisplayKind kind() const override { return DisplayKind::Image; }
    std::string path;
    Color tint{1, 1, 1, 1};
};

// Frames cut from one image file, in pixels of the base-resolution file.
struct ImageSheet {
    struct Frame { int x, y, width, height; };
    std::string path;
    std::vector<Frame> frames;
};

class SheetImage : public DisplayObject {
public:
    SheetImage(std::shared_ptr<const ImageSheet> sheet, int frame, double w, double h)
        : sheet(std::move(sheet)), frame(frame) { setSize(w, h); }
    DisplayKind kind() const override { return DisplayKind::SheetImage; }
    std::shared_ptr<const ImageSheet> sheet;
    int frame; // 0-based index into sheet->frames
    Color tint{1, 1, 1, 1};
};

} // namespace engine
