#pragma once
// The bytes of a small real PNG, for answers that must be a picture.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace vorpido::testing {

inline std::string fixturePicture() {
    std::ifstream file(VORPIDO_FIXTURES "/images/food.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The same picture with a header declaring `width` x `height` pixels, its
// check sum mended so that a decoder believes it: a picture bomb.
inline std::string fixturePictureDeclaring(uint32_t width, uint32_t height) {
    const auto bigEndian = [](uint32_t value) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
        return bytes;
    };
    std::string png = fixturePicture();
    png.replace(16, 8, bigEndian(width) + bigEndian(height));
    const auto* header = reinterpret_cast<const Bytef*>(png.data() + 12); // the chunk's type and data
    png.replace(29, 4, bigEndian(static_cast<uint32_t>(crc32(0, header, 17))));
    return png;
}

} // namespace vorpido::testing
