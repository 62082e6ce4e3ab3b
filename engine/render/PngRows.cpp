#include "engine/render/PngRows.hpp"

#include "engine/render/Adler32.hpp"

#define ZLIB_CONST
#include <zlib.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr std::size_t kChunkFrame = 12; // the length, the type and the CRC around a chunk's data
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           std::uint32_t{bytes[3]};
}

constexpr std::uint32_t chunkType(const char (&name)[5]) {
    std::uint32_t type = 0;
    for (int i = 0; i < 4; ++i) type = type << 8 | static_cast<unsigned char>(name[i]);
    return type;
}

// A critical chunk's type begins with a capital letter.
bool isCritical(std::uint32_t type) { return (type & 0x20000000u) == 0; }

struct Chunk {
    std::uint32_t type = 0;
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
};

// The chunks after the signature in file order, each checked against its CRC.
class ChunkReader {
public:
    explicit ChunkReader(std::span<const unsigned char> file) : file_(file) {}

    // None at the end, or where a chunk is cut short or damaged.
    std::optional<Chunk> next() {
        if (file_.size() - at_ < kChunkFrame) return std::nullopt;
        const unsigned char* start = file_.data() + at_;
        const std::uint32_t length = bigEndian(start);
        if (length > kLongestChunk || length > file_.size() - at_ - kChunkFrame) return std::nullopt;
        const uLong crc = crc32(crc32(0, nullptr, 0), start + 4, length + 4);
        if (crc != bigEndian(start + 8 + length)) return std::nullopt;
        at_ += kChunkFrame + length;
        return Chunk{bigEndian(start + 4), start + 8, length};
    }

private:
    std::span<const unsigned char> file_;
    std::size_t at_ = sizeof kSignature;
};

bool isHeaderOf(const Chunk& chunk, const PixelRows& into) {
    if (chunk.type != chunkType("IHDR") || chunk.size != 13) return false;
    const unsigned char* field = chunk.data;
    const unsigned char colourType = into.hasAlpha ? 6 : 2;
    // 8 bits a sample, deflate, adaptive filters, not interlaced.
    return bigEndian(field) == static_cast<std::uint32_t>(into.width) &&
           bigEndian(field + 4) == static_cast<std::uint32_t>(into.height) && field[8] == 8 && field[9] == colourType &&
           field[10] == 0 && field[11] == 0 && field[12] == 0;
}

// zlib's stream through the image data chunks, with the window its own
// header names, as libpng reads it. zlib inflates it raw; its Adler-32 is
// summed here, faster, and checked against the stream's all the same.
class ImageData {
public:
    ImageData(ChunkReader& chunks, const Chunk& first) : chunks_(chunks) { feed(first); }
    ~ImageData() {
        if (ready_) inflateEnd(&stream_);
    }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    // Reads the stream's header: false for one zlib would refuse.
    bool begin() {
        unsigned char header[2];
        if (!take(header, sizeof header)) return false;
        const int method = header[0] & 0x0F, window = header[0] >> 4;
        const bool presetDictionary = (header[1] & 0x20) != 0;
        if (method != Z_DEFLATED || window > 7 || presetDictionary || (header[0] << 8 | header[1]) % 31 != 0)
            return false;
        ready_ = inflateInit2(&stream_, -(window + 8)) == Z_OK;
        return ready_;
    }

    // Exactly `size` bytes of the image; false when the stream fails or ends
    // early, or the image data runs out.
    bool read(unsigned char* out, std::size_t size) {
        stream_.next_out = out;
        stream_.avail_out = static_cast<uInt>(size);
        while (stream_.avail_out > 0)
            if (!step()) return false;
        return true;
    }

    // True when the stream ends here, Adler-32 and all, with no byte of image
    // and no byte of image data after it.
    bool endsHere() {
        unsigned char extra = 0;
        while (!ended_) {
            stream_.next_out = &extra;
            stream_.avail_out = 1;
            if (!step() || stream_.avail_out == 0) return false;
        }
        return stream_.avail_in == 0;
    }

private:
    bool step() {
        if (!ready_ || ended_ || !hasInput()) return false;
        const unsigned char* from = stream_.next_out;
        const int result = inflate(&stream_, Z_NO_FLUSH);
        adler_ = adler32Of(adler_, {from, static_cast<std::size_t>(stream_.next_out - from)});
        if (result != Z_STREAM_END) return result == Z_OK;
        ended_ = true;
        unsigned char sum[4];
        return take(sum, sizeof sum) && bigEndian(sum) == adler_;
    }

    bool take(unsigned char* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, ++stream_.next_in, --stream_.avail_in) {
            if (!hasInput()) return false;
            out[i] = *stream_.next_in;
        }
        return true;
    }

    bool hasInput() {
        while (stream_.avail_in == 0) {
            const std::optional<Chunk> chunk = chunks_.next();
            if (!chunk || chunk->type != chunkType("IDAT")) return false;
            feed(*chunk);
        }
        return true;
    }

    void feed(const Chunk& chunk) {
        stream_.next_in = chunk.data;
        stream_.avail_in = chunk.size;
    }

    ChunkReader& chunks_;
    z_stream stream_{};
    std::uint32_t adler_ = 1;
    bool ready_ = false, ended_ = false;
};

// One lane a channel: a pixel's channels are predicted side by side.
using Lanes = int __attribute__((vector_size(16)));

using FourBytes = unsigned char __attribute__((vector_size(4)));

// A pixel's channels in lanes; with three, the fourth lane holds the next
// pixel's first byte, which nothing uses (rows have a byte to spare behind).
Lanes lanesOf(const unsigned char* pixel) {
    FourBytes bytes;
    std::memcpy(&bytes, pixel, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

Lanes magnitude(Lanes value) { return value < 0 ? -value : value; }

// Each pixel is predicted from the finished one on its left, so the row is
// walked pixel by pixel, carrying the left and the upper-left along.
template <std::size_t Bpp>
void addPaeth(unsigned char* row, const unsigned char* up, std::size_t bytes) {
    Lanes left{}, upLeft{};
    for (std::size_t i = 0; i < bytes; i += Bpp) {
        const Lanes above = lanesOf(up + i);
        const Lanes toLeft = magnitude(above - upLeft), toUp = magnitude(left - upLeft),
                    toUpLeft = magnitude(left + above - upLeft - upLeft);
        // Without branches: which one wins follows the picture, not a pattern.
        const Lanes nearer = toUp <= toUpLeft ? above : upLeft;
        const Lanes predicted = (toLeft <= toUp) & (toLeft <= toUpLeft) ? left : nearer;
        const Lanes value = (lanesOf(row + i) + predicted) & 0xFF;
        const FourBytes finished = __builtin_convertvector(value, FourBytes);
        std::memcpy(row + i, &finished, Bpp);
        left = value;
        upLeft = above;
    }
}

void addUp(unsigned char* row, const unsigned char* up, std::size_t bytes) {
    using Block = unsigned char __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block)) {
        Block sum, above;
        std::memcpy(&sum, row + i, sizeof sum);
        std::memcpy(&above, up + i, sizeof above);
        sum += above;
        std::memcpy(row + i, &sum, sizeof sum);
    }
    for (; i < bytes; ++i) row[i] = static_cast<unsigned char>(row[i] + up[i]);
}

// `row` and `up` each have `Bpp` zero bytes before them: the pixel left of
// the first. False for a filter type PNG does not have.
template <std::size_t Bpp>
bool unfilter(unsigned char filter, unsigned char* row, const unsigned char* up, std::size_t bytes) {
    const unsigned char* left = row - Bpp;
    switch (filter) {
    case 0: return true;
    case 1:
        for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<unsigned char>(row[i] + left[i]);
        return true;
    case 2: addUp(row, up, bytes); return true;
    case 3:
        for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<unsigned char>(row[i] + ((left[i] + up[i]) >> 1));
        return true;
    case 4: addPaeth<Bpp>(row, up, bytes); return true;
    default: return false;
    }
}

// kTextureFormat's bytes: blue, green, red, alpha.
template <std::size_t Bpp>
void toTexture(const unsigned char* row, unsigned char* out, int width) {
    if constexpr (Bpp == 4 && std::endian::native == std::endian::little) {
        // Red and blue change places in each pixel read as one number.
        for (int x = 0; x < width; ++x, row += 4, out += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row, 4);
            pixel = (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
            std::memcpy(out, &pixel, 4);
        }
    } else {
        for (int x = 0; x < width; ++x, row += Bpp, out += 4) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
            out[3] = Bpp == 4 ? row[3] : 0xFF;
        }
    }
}

template <std::size_t Bpp>
bool decodeRows(ImageData& data, const PixelRows& into) {
    const std::size_t bytes = static_cast<std::size_t>(into.width) * Bpp;
    // The first row's upper row is all zero; the byte to spare is for lanesOf.
    std::vector<unsigned char> above(Bpp + bytes + 1, 0), current(Bpp + bytes + 1, 0);
    for (int y = 0; y < into.height; ++y) {
        // The filter type lands in the last of the zero bytes, cleared again once read.
        if (!data.read(current.data() + Bpp - 1, bytes + 1)) return false;
        const unsigned char filter = current[Bpp - 1];
        current[Bpp - 1] = 0;
        if (!unfilter<Bpp>(filter, current.data() + Bpp, above.data() + Bpp, bytes)) return false;
        toTexture<Bpp>(current.data() + Bpp, into.pixels + static_cast<std::size_t>(y) * into.pitch, into.width);
        current.swap(above);
    }
    return data.endsHere();
}

} // namespace

bool decodePlainPngRows(std::span<const unsigned char> file, const PixelRows& into) {
    if (into.width <= 0 || into.height <= 0 || !into.pixels || into.pitch / 4 < into.width) return false;
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) return false;
    ChunkReader chunks(file);
    const std::optional<Chunk> header = chunks.next();
    if (!header || !isHeaderOf(*header, into)) return false;
    // Before the image data: a suggested palette and ancillary chunks, but
    // no transparency, which would make it another kind of picture.
    std::optional<Chunk> chunk = chunks.next();
    for (; chunk && chunk->type != chunkType("IDAT"); chunk = chunks.next())
        if (chunk->type == chunkType("tRNS") || (isCritical(chunk->type) && chunk->type != chunkType("PLTE")))
            return false;
    if (!chunk) return false;
    ImageData data(chunks, *chunk);
    if (!data.begin()) return false;
    return into.hasAlpha ? decodeRows<4>(data, into) : decodeRows<3>(data, into);
}

} // namespace engine
