#pragma once
// What a sprite-sheet descriptor module tells about one sheet image: the
// frames cut from it (rectangles in the image, and for a trimmed frame where
// it sits inside its full size) and the image's size in content units.
#include "engine/display/Image.hpp"

#include <string_view>
#include <vector>

namespace vorpido {

struct SpriteSheet {
    std::vector<engine::ImageSheet::Frame> frames;
    int sheetContentWidth = 0, sheetContentHeight = 0;
};

// A descriptor module: its sheet, and the position in `frames` (from 1) of
// a named frame, 0 for a name it does not have.
struct SpriteSheetModule {
    const SpriteSheet& (*getSheet)() = nullptr;
    int (*getFrameIndex)(std::string_view name) = nullptr;
};

} // namespace vorpido
