#pragma once
// The game's own pictures are 8-bit RGB and RGBA PNGs. On the software
// renderer such a file is decoded straight into its texture's pixels, in the
// texture's format: no picture in the file's format first, and no pass that
// converts it. Other files take SDL_image's way (softwareTextureOf).
#include "engine/render/SurfaceTexture.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

// One plain PNG on its way into a texture. start() reads the header and
// makes the texture, on the renderer's thread; decode() fills its pixels and
// may run on any thread, several side by side; finished() hands the texture
// over, again on the renderer's thread.
class PngDecoding {
public:
    // Nothing when the file is not such a PNG or its texture cannot be made.
    // Without a renderer it is decoded into a surface of its own (surface()).
    static std::unique_ptr<PngDecoding> start(SDL_Renderer* renderer, const std::string& file, SDL_ScaleMode scaling);
    // The same from the file's bytes, which must outlive the decoding.
    static std::unique_ptr<PngDecoding> start(SDL_Renderer* renderer, std::span<const unsigned char> file,
                                              SDL_ScaleMode scaling);
    ~PngDecoding();
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

    void decode();
    // What softwareTextureOf would make of IMG_Load(file), pixel for pixel and
    // in its blend mode; nothing when the rows could not be decoded.
    std::optional<TexturePixels> finished();
    // Decoded without a renderer: the surface, blended as SDL_image's
    // surface of the file is; null when the rows could not be decoded.
    SurfacePtr surface();

    struct State;

private:
    explicit PngDecoding(std::unique_ptr<State> state);
    static std::unique_ptr<PngDecoding> start(SDL_Renderer* renderer, std::unique_ptr<State> state,
                                              SDL_ScaleMode scaling);
    std::unique_ptr<State> state_;
};

// The whole way at once; nothing when the file is not such a PNG or cannot
// be decoded, so that SDL_image has the last word on it.
std::optional<TexturePixels> plainPngSoftwareTexture(SDL_Renderer* renderer, const std::string& file,
                                                     SDL_ScaleMode scaling);
std::optional<TexturePixels> plainPngSoftwareTexture(SDL_Renderer* renderer, std::span<const unsigned char> file,
                                                     SDL_ScaleMode scaling);
// Such a PNG in a surface of kTextureFormat; null when it is not one.
SurfacePtr plainPngSurface(const std::string& file);

} // namespace engine
