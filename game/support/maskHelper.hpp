#pragma once
// Masks drawn on demand into image files: white shows, black hides.
#include "engine/display/DisplayObject.hpp"

#include <filesystem>
#include <optional>

namespace engine {
class Runtime;
}

namespace vorpido {

class MaskHelper {
public:
    explicit MaskHelper(engine::Runtime& runtime);

    // A mask from "mask-WxH.png" in `directory` (default: the temporary
    // directory). The file is drawn first when missing or when `redraw` is
    // set: `shape` (default a white W x H rectangle) centred on black.
    engine::Mask getMask(int width, int height, std::optional<std::filesystem::path> directory = {},
                         engine::DisplayObjectPtr shape = {}, bool redraw = false);

private:
    void drawMaskFile(int width, int height, const std::filesystem::path& file, engine::DisplayObjectPtr shape);

    engine::Runtime& runtime_;
};

} // namespace vorpido
