#pragma once
// SDL_image, opened the first time a picture is not one of the game's plain
// PNGs (a downloaded JPEG, a paletted file) or a screenshot is written. The
// game's own pictures never need it, and linking it in would load its TIFF,
// JPEG and WebP libraries at every start.
#include "engine/render/SurfaceTexture.hpp"

#include <SDL_image.h>

#include <string>

namespace engine {

struct ImageLibrary {
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_SavePNG_RW) savePng = nullptr;
};

// The library, loaded on the first call and kept to the end of the process;
// null when it cannot be loaded (the reason goes to stderr once).
const ImageLibrary* loadImageLibrary();

// `file` as SDL_image reads it; null when it cannot, or SDL_image cannot be opened.
SurfacePtr sdlImageFile(const std::string& file);

// `file` decoded straight when it is a plain PNG, else by SDL_image: the
// same pixels either way, in a format of its own.
SurfacePtr readImageFile(const std::string& file);

} // namespace engine
