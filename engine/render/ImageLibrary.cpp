#include "engine/render/ImageLibrary.hpp"

#include "engine/render/PngTextures.hpp"
#include "engine/services/desktop/SharedLibrary.hpp"

namespace engine {

const ImageLibrary* loadImageLibrary() {
    // The soname of the headers' SDL_image.
    return bindOnce<ImageLibrary>("libSDL2_image-2.0.so.0", [](SharedLibrary& library, ImageLibrary& f) {
        return library.bind("IMG_Load", f.load) && library.bind("IMG_SavePNG_RW", f.savePng);
    });
}

SurfacePtr sdlImageFile(const std::string& file) {
    const ImageLibrary* images = loadImageLibrary();
    return SurfacePtr(images ? images->load(file.c_str()) : nullptr);
}

SurfacePtr readImageFile(const std::string& file) {
    if (SurfacePtr plain = plainPngSurface(file)) return plain;
    return sdlImageFile(file);
}

} // namespace engine
