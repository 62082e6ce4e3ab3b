#pragma once
// The game's own pictures are 8-bit RGB and RGBA PNGs. On the software
// renderer such a file is decoded straight into its texture's pixels, in the
// texture's format: no picture in the file's format first, and no pass that
// converts it. Other files take SDL_image's way (softwareTextureOf).
#include "engine/render/SurfaceTexture.hpp"

#include <optional>
#include <string>

namespace engine {

// What softwareTextureOf would make of IMG_Load(file), pixel for pixel and
// in its blend mode; nothing when the file is not such a PNG or cannot be
// decoded, so that SDL_image has the last word on it.
std::optional<TexturePixels> plainPngSoftwareTexture(SDL_Renderer* renderer, const std::string& file,
                                                     SDL_ScaleMode scaling);

} // namespace engine
