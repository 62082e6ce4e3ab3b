#pragma once
// zlib's Adler-32 checksum, 16 bytes at a time where the processor has SSE2
// (x86-64 always does), about five times zlib's own speed; elsewhere zlib's.
#include <cstdint>
#include <span>

namespace engine {

// The checksum of `bytes` after `adler` (1 before any byte, as zlib's).
std::uint32_t adler32Of(std::uint32_t adler, std::span<const unsigned char> bytes);

} // namespace engine
