#include "engine/render/Adler32.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// zlib's own sum is the reference: lengths around the 16-byte blocks and the
// points where the sums are reduced, from any starting sum, and all-255 bytes,
// the largest sums there are.
TEST(Adler32, IsZlibsChecksum) {
    std::vector<unsigned char> mixed(70000), full(70000, 255);
    for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    for (const std::vector<unsigned char>* bytes : {&mixed, &full})
        for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 5552u, 5553u, 16383u, 16384u, 16400u, 70000u})
            for (const std::uint32_t start : {1u, 0xFFF0FFF0u, 0x0001FFF0u, 0x5678u << 16 | 0x1234u}) {
                const auto expected = static_cast<std::uint32_t>(adler32(start, bytes->data(), length));
                EXPECT_EQ(adler32Of(start, {bytes->data(), length}), expected)
                    << length << " bytes from " << start << (bytes == &full ? ", all 255" : "");
            }
}

} // namespace
} // namespace engine
