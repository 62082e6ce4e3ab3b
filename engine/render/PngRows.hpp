#pragma once
// The rows of a plain PNG (8-bit RGB or RGBA, not interlaced) inflated by
// zlib and unfiltered here, faster than libpng's own filters, and written
// blue, green, red, alpha as the software textures hold them (alpha 255 for
// RGB). Only a file it is sure of is taken: the header it was told, every
// chunk's CRC right, no critical chunk but a palette before the image data,
// then image data alone until zlib's stream ends, its Adler-32 checked,
// exactly with the last row. Anything else is given up on, leaving the rows
// undefined, so that libpng decides as it always has.
#include <span>

namespace engine {

struct PixelRows {
    unsigned char* pixels = nullptr;
    int pitch = 0; // bytes from one row to the next, at least 4 * width
    int width = 0, height = 0;
    bool hasAlpha = false;
};

bool decodePlainPngRows(std::span<const unsigned char> file, const PixelRows& into);

} // namespace engine
