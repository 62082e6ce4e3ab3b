// A picture file on its way into a texture, as a download meets it: refused
// past the download bound by its header, then read by libpng's header, the
// game's own rows and libpng's rows where those give up.
#include "engine/display/PictureHeader.hpp"
#include "engine/render/PngTextures.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>

namespace {

constexpr int kLargestSide = 512; // what a downloaded picture may declare

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Mutated files mostly fail their CRCs at once; with every CRC put right the
// fuzzer reaches the rows too.
void mendCrcs(std::string& file) {
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(file, at);
        if (length > file.size() - at - 12) return;
        const auto* typeAndData = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        const uLong crc = crc32(crc32(0, nullptr, 0), typeAndData, length + 4);
        for (std::size_t i = 0; i < 4; ++i) file[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

SDL_Renderer* softwareRenderer() {
    static SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    return renderer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size, 2);
    if (input.choice == 1) mendCrcs(input.text);
    const auto declared = engine::pictureHeaderSize(input.text);
    if (!declared || declared->width > kLargestSide || declared->height > kLargestSide) return 0;
    const std::span bytes(reinterpret_cast<const unsigned char*>(input.text.data()), input.text.size());
    if (auto made = engine::plainPngSoftwareTexture(softwareRenderer(), bytes, SDL_ScaleModeLinear))
        SDL_DestroyTexture(made->texture);
    return 0;
}
