#include "engine/render/PngTextures.hpp"

#include "engine/render/MappedFile.hpp"
#include "engine/render/PngRows.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <utility>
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

} // namespace

struct PngDecoding::State {
    explicit State(const std::string& file) : mapped(std::in_place, file) {}
    explicit State(std::span<const unsigned char> bytes) : held(bytes) {}
    ~State() {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (texture) SDL_DestroyTexture(texture);
    }

    std::optional<MappedFile> mapped;
    std::span<const unsigned char> held; // the file's bytes when not mapped here
    Reading reading{};
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Texture* texture = nullptr;
    SurfacePtr surface; // instead, without a renderer
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    void* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    bool hasAlpha = false, decoded = false;
    std::vector<png_bytep> rows;
};

namespace {

// Reads the header and, for an 8-bit RGB or RGBA PNG, makes its texture and
// readies libpng to write kTextureFormat into it. No object with a
// destructor lives in this frame, for libpng leaves it by longjmp.
bool readHeader(PngDecoding::State& s, SDL_Renderer* renderer) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_info(s.png, s.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool plain = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       interlace == PNG_INTERLACE_NONE && !png_get_valid(s.png, s.info, PNG_INFO_tRNS) &&
                       width <= static_cast<png_uint_32>(SDL_MAX_SINT32 / 4) &&
                       height <= static_cast<png_uint_32>(SDL_MAX_SINT32);
    if (!plain) return false;
    s.hasAlpha = colour == PNG_COLOR_TYPE_RGB_ALPHA;
    // kTextureFormat's bytes are blue, green, red, alpha.
    png_set_bgr(s.png);
    if (!s.hasAlpha) png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(s.png, s.info);
    s.width = static_cast<int>(width);
    s.height = static_cast<int>(height);
    if (!renderer) {
        s.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, kTextureFormat));
        if (!s.surface) return false;
        s.pixels = s.surface->pixels;
        s.pitch = s.surface->pitch;
        return true;
    }
    s.texture = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
    return s.texture && SDL_LockTexture(s.texture, nullptr, &s.pixels, &s.pitch) == 0;
}

bool readRows(PngDecoding::State& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, s.rows.data());
    return true;
}

} // namespace

PngDecoding::PngDecoding(std::unique_ptr<State> state) : state_(std::move(state)) {}

PngDecoding::~PngDecoding() = default;

std::unique_ptr<PngDecoding> PngDecoding::start(SDL_Renderer* renderer, const std::string& file,
                                                SDL_ScaleMode scaling) {
    auto s = std::make_unique<State>(file);
    s->held = {static_cast<const unsigned char*>(s->mapped->data()), s->mapped->size()};
    return start(renderer, std::move(s), scaling);
}

std::unique_ptr<PngDecoding> PngDecoding::start(SDL_Renderer* renderer, std::span<const unsigned char> file,
                                                SDL_ScaleMode scaling) {
    return start(renderer, std::make_unique<State>(file), scaling);
}

std::unique_ptr<PngDecoding> PngDecoding::start(SDL_Renderer* renderer, std::unique_ptr<State> s,
                                                SDL_ScaleMode scaling) {
    constexpr std::size_t signature = 8;
    const png_byte* bytes = s->held.data();
    if (!bytes || s->held.size() < signature || png_sig_cmp(bytes, 0, signature) != 0) return nullptr;
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietly, quietly);
    if (!s->png || !(s->info = png_create_info_struct(s->png))) return nullptr;
    s->reading = {bytes, s->held.size(), 0};
    png_set_read_fn(s->png, &s->reading, readFromMemory);
    s->scaling = scaling;
    if (!readHeader(*s, renderer)) return nullptr;
    s->rows.resize(static_cast<std::size_t>(s->height));
    for (int y = 0; y < s->height; ++y) s->rows[y] = static_cast<png_bytep>(s->pixels) + y * s->pitch;
    return std::unique_ptr<PngDecoding>(new PngDecoding(std::move(s)));
}

// libpng has the last word on a file the game's own rows do not take.
void PngDecoding::decode() {
    State& s = *state_;
    const PixelRows into{static_cast<unsigned char*>(s.pixels), s.pitch, s.width, s.height, s.hasAlpha};
    s.decoded = decodePlainPngRows(s.held, into) || readRows(s);
}

std::optional<TexturePixels> PngDecoding::finished() {
    State& s = *state_;
    SDL_UnlockTexture(s.texture);
    if (!s.decoded) return std::nullopt;
    // The software renderer's texture keeps its pixels where the lock found them.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(s.pixels, s.width, s.height, 32, s.pitch, kTextureFormat));
    if (!view) return std::nullopt;
    // As SDL_image's surfaces have it: an RGB picture is copied, an RGBA one blended.
    SDL_SetTextureBlendMode(s.texture, s.hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(s.texture, s.scaling);
    SDL_Texture* texture = std::exchange(s.texture, nullptr);
    return TexturePixels{texture, std::move(view)};
}

SurfacePtr PngDecoding::surface() {
    State& s = *state_;
    if (!s.decoded || !s.surface) return nullptr;
    SDL_SetSurfaceBlendMode(s.surface.get(), s.hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return std::move(s.surface);
}

namespace {

std::optional<TexturePixels> decodedAtOnce(std::unique_ptr<PngDecoding> decoding) {
    if (!decoding) return std::nullopt;
    decoding->decode();
    return decoding->finished();
}

} // namespace

std::optional<TexturePixels> plainPngSoftwareTexture(SDL_Renderer* renderer, const std::string& file,
                                                     SDL_ScaleMode scaling) {
    return decodedAtOnce(PngDecoding::start(renderer, file, scaling));
}

std::optional<TexturePixels> plainPngSoftwareTexture(SDL_Renderer* renderer, std::span<const unsigned char> file,
                                                     SDL_ScaleMode scaling) {
    return decodedAtOnce(PngDecoding::start(renderer, file, scaling));
}

SurfacePtr plainPngSurface(const std::string& file) {
    const std::unique_ptr<PngDecoding> decoding = PngDecoding::start(nullptr, file, SDL_ScaleModeLinear);
    if (!decoding) return nullptr;
    decoding->decode();
    return decoding->surface();
}

} // namespace engine
