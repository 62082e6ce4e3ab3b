#pragma once
// The descriptors of the volume switch's sheet, sheet_img.png beside this
// file, one per resolution of the image (sheet_img@2.png, sheet_img@4.png).
// The panel loads the base one; the renderer picks the image file.
#include "game/support/SpriteSheet.hpp"

namespace vorpido::assets::vorp {

extern const SpriteSheetModule sheetImg;
extern const SpriteSheetModule sheetImg2x;
extern const SpriteSheetModule sheetImg4x;

} // namespace vorpido::assets::vorp
