#include "game/support/maskHelper.hpp"

#include "engine/render/Snapshot.hpp"
#include "engine/runtime/Runtime.hpp"

#include <iostream>
#include <string>

namespace vorpido {
namespace {

// The smallest multiple of 8 greater than size + 8: a black border all round.
int paddedSize(int size) { return ((size + 8) / 8 + 1) * 8; }

} // namespace

MaskHelper::MaskHelper(engine::Runtime& runtime) : runtime_(runtime) {}

engine::Mask MaskHelper::getMask(int width, int height, std::optional<std::filesystem::path> directory,
                                 engine::DisplayObjectPtr shape, bool redraw) {
    const std::filesystem::path folder = directory ? *directory : runtime_.directories().temporary;
    const std::string fileName = "mask-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    const std::filesystem::path file = folder / fileName;
    if (redraw || !std::filesystem::exists(file)) {
        drawMaskFile(width, height, file, std::move(shape));
        std::cout << "created mask: " << fileName << std::endl;
    } else {
        std::cout << "loaded mask: " << fileName << std::endl;
    }
    return runtime_.display().newMask(file.string());
}

void MaskHelper::drawMaskFile(int width, int height, const std::filesystem::path& file,
                              engine::DisplayObjectPtr shape) {
    const int canvasWidth = paddedSize(width), canvasHeight = paddedSize(height);
    engine::DisplayGeometry geometry;
    geometry.contentWidth = canvasWidth;
    geometry.contentHeight = canvasHeight;
    geometry.pixelWidth = canvasWidth;
    geometry.pixelHeight = canvasHeight;
    engine::Display drawing(geometry, runtime_.display().fonts(), runtime_.display().images());

    auto background =
        drawing.newRect(&drawing.stage(), canvasWidth / 2.0, canvasHeight / 2.0, canvasWidth, canvasHeight);
    background->fill = {0, 0, 0, 1};
    if (!shape) {
        auto white = std::make_shared<engine::Rect>(width, height);
        white->fill = {1, 1, 1, 1};
        shape = white;
    }
    shape->x = canvasWidth / 2.0;
    shape->y = canvasHeight / 2.0;
    drawing.stage().insert(shape);
    engine::writeSnapshot(drawing, runtime_.directories().resources, file);
    shape->removeSelf();
}

} // namespace vorpido
