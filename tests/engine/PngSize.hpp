#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

namespace engine::testing {

// Width and height from a PNG's header chunk; zeros when the file is not there.
inline std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

} // namespace engine::testing
