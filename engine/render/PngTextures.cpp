#include "engine/render/PngTextures.hpp"

#include "engine/render/MappedFile.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {
namespace {

struct Reading {
    const png_byte* bytes;
    std::size_t size, at;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    if (length > reading->size - reading->at) png_error(png, "the file ends early");
    std::memcpy(into, reading->bytes + reading->at, length);
    reading->at += length;
}

// Errors end the decoding; SDL_image then tells the story its own way.
void quietly(png_structp, png_const_charp) {}

struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct Decoded {
    SDL_Texture* texture = nullptr; // null: not a plain PNG, or it could not be read
    void* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    bool hasAlpha = false;
};

// Decodes into a texture made here once the header is known; no object with
// a destructor lives in this frame, for libpng leaves it by longjmp.
Decoded decode(png_structp png, png_infop info, SDL_Renderer* renderer, std::vector<png_bytep>& rows) {
    SDL_Texture* volatile texture = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool plain = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       interlace == PNG_INTERLACE_NONE && !png_get_valid(png, info, PNG_INFO_tRNS) &&
                       width <= static_cast<png_uint_32>(SDL_MAX_SINT32 / 4) &&
                       height <= static_cast<png_uint_32>(SDL_MAX_SINT32);
    if (!plain) return {};
    const bool hasAlpha = colour == PNG_COLOR_TYPE_RGB_ALPHA;
    // kTextureFormat's bytes are blue, green, red, alpha.
    png_set_bgr(png);
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    texture = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, static_cast<int>(width),
                                static_cast<int>(height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) png_error(png, "no texture");
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = static_cast<png_bytep>(pixels) + y * pitch;
    png_read_image(png, rows.data());
    SDL_UnlockTexture(texture);
    return {texture, pixels, pitch, static_cast<int>(width), static_cast<int>(height), hasAlpha};
}

} // namespace

std::optional<TexturePixels> plainPngSoftwareTexture(SDL_Renderer* renderer, const std::string& file,
                                                     SDL_ScaleMode scaling) {
    const MappedFile mapped(file);
    constexpr std::size_t signature = 8;
    const auto* bytes = static_cast<const png_byte*>(mapped.data());
    if (!bytes || mapped.size() < signature || png_sig_cmp(bytes, 0, signature) != 0) return std::nullopt;
    ReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietly, quietly);
    if (!structs.png || !(structs.info = png_create_info_struct(structs.png))) return std::nullopt;
    Reading reading{bytes, mapped.size(), 0};
    png_set_read_fn(structs.png, &reading, readFromMemory);
    std::vector<png_bytep> rows;
    const Decoded made = decode(structs.png, structs.info, renderer, rows);
    if (!made.texture) return std::nullopt;
    // The software renderer's texture keeps its pixels where the lock found them.
    SurfacePtr view(
        SDL_CreateRGBSurfaceWithFormatFrom(made.pixels, made.width, made.height, 32, made.pitch, kTextureFormat));
    if (!view) {
        SDL_DestroyTexture(made.texture);
        return std::nullopt;
    }
    // As SDL_image's surfaces have it: an RGB picture is copied, an RGBA one blended.
    SDL_SetTextureBlendMode(made.texture, made.hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(made.texture, scaling);
    return TexturePixels{made.texture, std::move(view)};
}

} // namespace engine
