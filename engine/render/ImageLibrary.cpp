#include "engine/render/ImageLibrary.hpp"

#include "engine/render/PngTextures.hpp"
#include "engine/services/desktop/SharedLibrary.hpp"

#include <iostream>

namespace engine {
namespace {

struct Loaded {
    SharedLibrary library{"libSDL2_image-2.0.so.0"}; // the soname of the headers' SDL_image
    ImageLibrary functions;
    bool ok = false;

    Loaded() {
        ok = library.bind("IMG_Load", functions.load) && library.bind("IMG_SavePNG_RW", functions.savePng);
        if (!ok) std::cerr << library.error() << '\n';
    }
};

} // namespace

const ImageLibrary* loadImageLibrary() {
    static const Loaded images;
    return images.ok ? &images.functions : nullptr;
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
