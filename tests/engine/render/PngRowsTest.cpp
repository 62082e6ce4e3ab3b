#include "engine/render/PngRows.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

std::span<const unsigned char> spanOf(const Bytes& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

// The rows in kTextureFormat, 4 bytes a pixel with no gap between rows.
struct Decoded {
    bool taken = false;
    std::vector<unsigned char> pixels;
};

Decoded decode(const Bytes& file, int width, int height, bool hasAlpha) {
    Decoded out;
    out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    out.taken = decodePlainPngRows(spanOf(file), {out.pixels.data(), 4 * width, width, height, hasAlpha});
    return out;
}

Bytes bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every picture the game ships is taken, and comes out as libpng (through
// SDL_image) gives it.
TEST(PngRows, EveryShippedPictureIsTakenWithLibpngsPixels) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VORPIDO_SOURCE_DIR) / "game/app/assets")) {
        if (entry.path().extension() != ".png") continue;
        const SurfacePtr loaded(IMG_Load(entry.path().c_str()));
        ASSERT_TRUE(loaded) << entry.path();
        const SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), kTextureFormat, 0));
        ASSERT_TRUE(expected);
        const bool hasAlpha = loaded->format->BytesPerPixel == 4;
        const Decoded got = decode(bytesOf(entry.path()), loaded->w, loaded->h, hasAlpha);
        ASSERT_TRUE(got.taken) << entry.path();
        for (int y = 0; y < loaded->h; ++y)
            ASSERT_EQ(std::memcmp(got.pixels.data() + static_cast<std::size_t>(y) * loaded->w * 4,
                                  static_cast<const unsigned char*>(expected->pixels) + y * expected->pitch,
                                  static_cast<std::size_t>(loaded->w) * 4),
                      0)
                << entry.path() << " row " << y;
    }
}

// A small PNG written here, so each filter and each fault can be chosen.
struct Picture {
    int width = 5, height = 3;
    bool hasAlpha = true;
    std::vector<int> filters{4, 4, 4}; // one a row
    bool sameRows = false;             // every row alike, for long-distance matches

    int bpp() const { return hasAlpha ? 4 : 3; }
    unsigned char sample(int x, int y, int channel) const {
        return static_cast<unsigned char>(((sameRows ? 0 : y) * 89 + x * 37 + channel * 61 + x * x * 7) % 256);
    }
    // What the texture holds: blue, green, red, alpha.
    std::vector<unsigned char> expected() const {
        std::vector<unsigned char> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.insert(out.end(), {sample(x, y, 2), sample(x, y, 1), sample(x, y, 0),
                                       hasAlpha ? sample(x, y, 3) : static_cast<unsigned char>(255)});
        return out;
    }
    // Each row behind its filter type, filtered.
    Bytes filtered() const {
        Bytes out;
        const auto at = [&](int x, int y, int c) { return x < 0 || y < 0 ? 0 : static_cast<int>(sample(x, y, c)); };
        for (int y = 0; y < height; ++y) {
            const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
            out += static_cast<char>(filter);
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < bpp(); ++c) {
                    const int value = at(x, y, c), left = at(x - 1, y, c), up = at(x, y - 1, c),
                              upLeft = at(x - 1, y - 1, c);
                    const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up),
                              pc = std::abs(p - upLeft);
                    const int predicted[] = {
                        0, left, up, (left + up) / 2, pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft, 0};
                    out += static_cast<char>((value - predicted[std::min(filter, 5)]) & 0xFF);
                }
        }
        return out;
    }
};

Bytes bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

Bytes chunk(const Bytes& type, const Bytes& data) {
    const Bytes typed = type + data;
    const auto crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return bigEndian(static_cast<uint32_t>(data.size())) + typed + bigEndian(crc);
}

Bytes deflated(const Bytes& data) {
    uLongf size = compressBound(data.size());
    Bytes out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 9);
    out.resize(size);
    return out;
}

Bytes header(const Picture& picture) {
    return chunk("IHDR", bigEndian(picture.width) + bigEndian(picture.height) +
                             Bytes{8, static_cast<char>(picture.hasAlpha ? 6 : 2), 0, 0, 0});
}

const Bytes kSignature{"\x89PNG\r\n\x1a\n", 8};

// The file's chunks after the header, from the zlib stream of its rows.
using Body = std::function<Bytes(const Bytes& stream)>;
const Body kPlain = [](const Bytes& stream) { return chunk("IDAT", stream) + chunk("IEND", ""); };

Bytes fileOf(const Picture& picture, const Body& body = kPlain, const Bytes& stream = {}) {
    return kSignature + header(picture) + body(stream.empty() ? deflated(picture.filtered()) : stream);
}

// The header of `picture` over the rows of `other`.
Bytes rowsOf(const Picture& picture, const Picture& other) {
    return kSignature + header(picture) + kPlain(deflated(other.filtered()));
}

struct FilterCase {
    const char* what;
    Picture picture;
};

class PngRowsFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PngRowsFilters, EachFilterComesBackToThePicture) {
    const Picture& picture = GetParam().picture;
    const Decoded got = decode(fileOf(picture), picture.width, picture.height, picture.hasAlpha);
    ASSERT_TRUE(got.taken);
    EXPECT_EQ(got.pixels, picture.expected());
}

INSTANTIATE_TEST_SUITE_P(Rows, PngRowsFilters,
                         ::testing::Values(FilterCase{"none", {5, 3, true, {0}}}, FilterCase{"sub", {5, 3, true, {1}}},
                                           FilterCase{"up", {37, 3, true, {2}}},
                                           FilterCase{"average", {5, 3, true, {3}}},
                                           FilterCase{"paeth", {5, 3, true, {4}}},
                                           FilterCase{"mixed rgb", {7, 6, false, {0, 1, 2, 3, 4, 2}}},
                                           FilterCase{"up rgb, wider than a block", {23, 4, false, {2}}},
                                           FilterCase{"one pixel", {1, 1, false, {4}}},
                                           FilterCase{"one column", {1, 5, true, {3, 4, 1}}}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// Files it must not take, for libpng to decide on; and two odd ones it takes.
struct FileCase {
    const char* what;
    std::function<Bytes(const Picture&)> file;
    bool taken;
};

Bytes withByte(Bytes bytes, std::size_t at, char value) {
    bytes.at(at) = value;
    return bytes;
}

const Bytes kText = chunk("tEXt", Bytes("Comment\0made here", 17));

class PngRowsFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(PngRowsFiles, TakesOnlyWhatItIsSureOf) {
    const Picture picture{};
    const Decoded got = decode(GetParam().file(picture), picture.width, picture.height, picture.hasAlpha);
    EXPECT_EQ(got.taken, GetParam().taken);
    if (got.taken) {
        EXPECT_EQ(got.pixels, picture.expected());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngRowsFiles,
    ::testing::Values(
        FileCase{"plain", [](const Picture& p) { return fileOf(p); }, true},
        FileCase{"data over several chunks, one empty, a palette and a text before",
                 [](const Picture& p) {
                     return fileOf(p, [](const Bytes& s) {
                         return chunk("PLTE", Bytes(6, '\x10')) + kText + chunk("IDAT", s.substr(0, 5)) +
                                chunk("IDAT", "") + chunk("IDAT", s.substr(5)) + chunk("IEND", "");
                     });
                 },
                 true},
        FileCase{"the checksum split over two chunks",
                 [](const Picture& p) {
                     return fileOf(p, [](const Bytes& s) {
                         return chunk("IDAT", s.substr(0, s.size() - 2)) + chunk("IDAT", s.substr(s.size() - 2)) +
                                chunk("IEND", "");
                     });
                 },
                 true},
        FileCase{"a damaged zlib header",
                 [](const Picture& p) {
                     Bytes stream = deflated(p.filtered());
                     stream[1] = static_cast<char>(stream[1] ^ 1);
                     return fileOf(p, kPlain, stream);
                 },
                 false},
        FileCase{"a preset dictionary",
                 [](const Picture& p) {
                     Bytes stream = deflated(p.filtered());
                     const int flags = (static_cast<unsigned char>(stream[1]) & 0xC0) | 0x20;
                     stream[1] = static_cast<char>(
                         flags + (31 - (static_cast<unsigned char>(stream[0]) * 256 + flags) % 31) % 31);
                     return fileOf(p, kPlain, stream);
                 },
                 false},
        FileCase{"a damaged data CRC",
                 [](const Picture& p) {
                     Bytes file = fileOf(p);
                     const std::size_t idatEnd = file.size() - 12; // before IEND
                     return withByte(file, idatEnd - 1, static_cast<char>(file[idatEnd - 1] ^ 1));
                 },
                 false},
        FileCase{"a wrong Adler-32",
                 [](const Picture& p) {
                     Bytes stream = deflated(p.filtered());
                     stream.back() = static_cast<char>(stream.back() ^ 1);
                     return fileOf(p, kPlain, stream);
                 },
                 false},
        FileCase{"a filter type PNG lacks",
                 [](const Picture&) {
                     return fileOf({5, 3, true, {4, 5, 4}});
                 },
                 false},
        FileCase{"the stream cut before its end",
                 [](const Picture& p) {
                     const Bytes stream = deflated(p.filtered());
                     return fileOf(p, kPlain, stream.substr(0, stream.size() - 6));
                 },
                 false},
        FileCase{"a row too many",
                 [](const Picture& p) {
                     return rowsOf(p, {5, 4, true, {4}});
                 },
                 false},
        FileCase{"a row too few",
                 [](const Picture& p) {
                     return rowsOf(p, {5, 2, true, {4}});
                 },
                 false},
        FileCase{"bytes after the stream",
                 [](const Picture& p) { return fileOf(p, kPlain, deflated(p.filtered()) + "xy"); }, false},
        FileCase{"another chunk inside the data",
                 [](const Picture& p) {
                     return fileOf(p, [](const Bytes& s) {
                         return chunk("IDAT", s.substr(0, 5)) + kText + chunk("IDAT", s.substr(5)) + chunk("IEND", "");
                     });
                 },
                 false},
        FileCase{"transparency",
                 [](const Picture& p) {
                     return fileOf(p, [](const Bytes& s) { return chunk("tRNS", Bytes(6, '\0')) + kPlain(s); });
                 },
                 false},
        FileCase{
            "an unknown critical chunk",
            [](const Picture& p) { return fileOf(p, [](const Bytes& s) { return chunk("ABCD", "") + kPlain(s); }); },
            false},
        FileCase{"another size in the header",
                 [](const Picture& p) {
                     Picture wider = p;
                     wider.width = 6;
                     return kSignature + header(wider) + kPlain(deflated(p.filtered()));
                 },
                 false},
        FileCase{"interlaced",
                 [](const Picture& p) {
                     Bytes fields = bigEndian(p.width) + bigEndian(p.height) + Bytes{8, 6, 0, 0, 1};
                     return kSignature + chunk("IHDR", fields) + kPlain(deflated(p.filtered()));
                 },
                 false},
        FileCase{"cut inside a chunk",
                 [](const Picture& p) {
                     const Bytes f = fileOf(p);
                     return f.substr(0, f.size() - 20);
                 },
                 false},
        FileCase{"no signature", [](const Picture& p) { return fileOf(p).substr(8); }, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// A stream whose header names a smaller window than its matches reach back:
// zlib refuses it with the header's window, as libpng reads it.
TEST(PngRows, AStreamReachingPastTheWindowItNamesIsNotTaken) {
    const Picture picture{100, 4, true, {0}, true}; // rows of 401 bytes, each matching the one before
    Bytes stream = deflated(picture.filtered());
    ASSERT_EQ(stream[0] & 0x0F, 8);
    // A 256-byte window (CINFO 0), with the check bits made right again.
    stream[0] = 0x08;
    const int flags = static_cast<unsigned char>(stream[1]) & 0xE0;
    stream[1] = static_cast<char>(flags + (31 - (0x08 * 256 + flags) % 31) % 31);
    ASSERT_EQ((static_cast<unsigned char>(stream[0]) * 256 + static_cast<unsigned char>(stream[1])) % 31, 0);
    EXPECT_FALSE(decode(fileOf(picture, kPlain, stream), picture.width, picture.height, true).taken);
    EXPECT_TRUE(decode(fileOf(picture), picture.width, picture.height, true).taken);
}

} // namespace
} // namespace engine
