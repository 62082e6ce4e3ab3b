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

// Frames cut from one image file, in pixels of the base-resolution file. A
// trimmed frame (sourceWidth and sourceHeight set) is the part of a larger
// picture whose transparent margins were cut away: it is drawn at
// (sourceX, sourceY) inside that picture's full size, and the display object
// stands for the full size.
struct ImageSheet {
    struct Frame {
        int x, y, width, height;
        int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
        bool isTrimmed() const { return sourceWidth > 0 && sourceHeight > 0; }
    };
    std::string path;
    std::vector<Frame> frames;
};

class SheetImage : public DisplayObject {
public:
    SheetImage(std::shared_ptr<const ImageSheet> sheet, int frame, double w, double h)
        : sheet(std::move(sheet)), frame(frame) {
        setSize(w, h);
    }
    DisplayKind kind() const override { return DisplayKind::SheetImage; }
    std::shared_ptr<const ImageSheet> sheet;
    int frame; // 0-based index into sheet->frames
    Color tint{1, 1, 1, 1};
};

} // namespace engine
