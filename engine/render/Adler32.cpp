#include "engine/render/Adler32.hpp"

#include <algorithm>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#else
#include <zlib.h>
#endif

namespace engine {

#ifdef __SSE2__

std::uint32_t adler32Of(std::uint32_t adler, std::span<const unsigned char> bytes) {
    constexpr std::uint64_t kBase = 65521;
    // Enough blocks that the sums are rarely reduced, few enough that no lane overflows.
    constexpr std::size_t kBlock = 16, kBlocksAtOnce = 1024;
    std::uint64_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    const unsigned char* at = bytes.data();
    std::size_t left = bytes.size();
    const __m128i zero = _mm_setzero_si128();
    // Within a block the first byte counts 16 times in s2, the last once.
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (left >= kBlock) {
        const std::size_t blocks = std::min(left / kBlock, kBlocksAtOnce);
        // `sums`: the bytes so far; `earlier`: the sums before each block, each of
        // which counts 16 times in s2; `weighted`: each block's own share of s2.
        __m128i sums = zero, earlier = zero, weighted = zero;
        for (std::size_t k = 0; k < blocks; ++k, at += kBlock) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            earlier = _mm_add_epi32(earlier, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(block, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(block, zero), firstWeights));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(block, zero), lastWeights));
        }
        alignas(16) std::uint32_t lanes[3][4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sums);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), earlier);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
        // The byte sums sit in the low half of each 64-bit lane.
        const std::uint64_t sum = std::uint64_t{lanes[0][0]} + lanes[0][2];
        const std::uint64_t before = std::uint64_t{lanes[1][0]} + lanes[1][2];
        const std::uint64_t own = std::uint64_t{lanes[2][0]} + lanes[2][1] + lanes[2][2] + lanes[2][3];
        s2 = (s2 + kBlock * blocks * s1 + kBlock * before + own) % kBase;
        s1 = (s1 + sum) % kBase;
        left -= blocks * kBlock;
    }
    for (; left > 0; --left) {
        s1 += *at++;
        s2 += s1;
    }
    return static_cast<std::uint32_t>(s2 % kBase) << 16 | static_cast<std::uint32_t>(s1 % kBase);
}

#else

std::uint32_t adler32Of(std::uint32_t adler, std::span<const unsigned char> bytes) {
    return static_cast<std::uint32_t>(adler32_z(adler, bytes.data(), bytes.size()));
}

#endif

} // namespace engine
