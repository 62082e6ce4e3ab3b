#include "../services/ScratchDirectory.hpp"

#include "engine/render/SurfaceImages.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 13, kHeight = 10;

struct Colour {
    Uint8 r, g, b, a;
};
constexpr Colour kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

using Pattern = std::vector<Colour>; // kWidth x kHeight, row by row

// The white area as read pixel by pixel: bright on average and half opaque.
Bounds everyPixelRead(const Pattern& pattern) {
    int xMin = kWidth, yMin = kHeight, xMax = -1, yMax = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Colour c = pattern[y * kWidth + x];
            if (c.a < 128 || c.r + c.g + c.b < 3 * 128) continue;
            xMin = std::min(xMin, x), yMin = std::min(yMin, y);
            xMax = std::max(xMax, x), yMax = std::max(yMax, y);
        }
    if (xMax < 0) return Bounds{};
    return Bounds{xMin - kWidth * 0.5, yMin - kHeight * 0.5, xMax + 1 - kWidth * 0.5, yMax + 1 - kHeight * 0.5};
}

Pattern blackWith(std::initializer_list<std::pair<int, int>> whites, Colour white = kWhite) {
    Pattern pattern(kWidth * kHeight, kBlack);
    for (const auto& [x, y] : whites) pattern[y * kWidth + x] = white;
    return pattern;
}

// Files as the game's masks come: PNGs with and without alpha, a paletted
// PNG (read through a conversion) and a BMP, whose bytes are blue first.
struct FileKind {
    const char* name;
    Uint32 format;
    bool keepsAlpha;
    std::function<int(SDL_Surface*, const char*)> save;
};

const FileKind kKinds[] = {
    {"rgb.png", SDL_PIXELFORMAT_RGB24, false, [](SDL_Surface* s, const char* f) { return IMG_SavePNG(s, f); }},
    {"rgba.png", SDL_PIXELFORMAT_RGBA32, true, [](SDL_Surface* s, const char* f) { return IMG_SavePNG(s, f); }},
    {"paletted.png", SDL_PIXELFORMAT_INDEX8, false, [](SDL_Surface* s, const char* f) { return IMG_SavePNG(s, f); }},
    {"bgr.bmp", SDL_PIXELFORMAT_BGR24, false, [](SDL_Surface* s, const char* f) { return SDL_SaveBMP(s, f); }},
};

// A colour's place in the paletted file's palette, added when new.
Uint8 paletteIndex(SDL_Palette& palette, std::vector<Colour>& used, Colour c) {
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i].r == c.r && used[i].g == c.g && used[i].b == c.b) return static_cast<Uint8>(i);
    used.push_back(c);
    const SDL_Color entry{c.r, c.g, c.b, 255};
    SDL_SetPaletteColors(&palette, &entry, static_cast<int>(used.size() - 1), 1);
    return static_cast<Uint8>(used.size() - 1);
}

void write(const Pattern& pattern, const FileKind& kind, const std::filesystem::path& file) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, kind.format));
    ASSERT_TRUE(surface);
    std::vector<Colour> used;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Colour c = pattern[y * kWidth + x];
            Uint8* at = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
            if (surface->format->palette) {
                *at = paletteIndex(*surface->format->palette, used, c);
                continue;
            }
            const Uint32 value = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
            std::memcpy(at, &value, surface->format->BytesPerPixel); // little-endian bytes, as SDL keeps them
        }
    ASSERT_EQ(kind.save(surface.get(), file.c_str()), 0) << SDL_GetError();
}

void expectBounds(const std::optional<Bounds>& read, const Bounds& expected, const std::string& which) {
    ASSERT_TRUE(read) << which;
    EXPECT_EQ(read->xMin, expected.xMin) << which;
    EXPECT_EQ(read->yMin, expected.yMin) << which;
    EXPECT_EQ(read->xMax, expected.xMax) << which;
    EXPECT_EQ(read->yMax, expected.yMax) << which;
}

struct PatternCase {
    const char* name;
    Pattern pattern;
    bool needsAlpha = false;
};

std::vector<PatternCase> namedPatterns() {
    return {
        {"all black", blackWith({})},
        {"top left corner", blackWith({{0, 0}})},
        {"bottom right corner", blackWith({{kWidth - 1, kHeight - 1}})},
        {"left end in the last row, right end in the first", blackWith({{9, 1}, {2, 7}})},
        {"a cross", blackWith({{6, 0}, {6, 9}, {0, 5}, {12, 5}})},
        {"just bright enough", blackWith({{3, 3}, {10, 6}}, Colour{255, 129, 0, 255})},
        {"just too dim", blackWith({{3, 3}}, Colour{255, 128, 0, 255})},
        {"half opaque", blackWith({{4, 2}, {8, 8}}, Colour{255, 255, 255, 128}), true},
        {"under half opaque", blackWith({{4, 2}}, Colour{255, 255, 255, 127}), true},
        {"all white", Pattern(kWidth * kHeight, kWhite)},
    };
}

// Sparse white points on black: every place a bound can come from.
std::vector<PatternCase> scatteredPatterns() {
    std::mt19937 random(30);
    std::vector<PatternCase> cases;
    for (int i = 0; i < 40; ++i) {
        Pattern pattern(kWidth * kHeight, kBlack);
        const int points = static_cast<int>(random() % 4);
        for (int p = 0; p < points; ++p) pattern[random() % pattern.size()] = kWhite;
        cases.push_back({"scattered", pattern});
    }
    return cases;
}

TEST(MaskWhiteArea, IsTheBoundsOfEveryWhitePixelInEachKindOfFile) {
    testing::ScratchDirectory folder;
    int file = 0;
    for (const std::vector<PatternCase>& cases : {namedPatterns(), scatteredPatterns()})
        for (const PatternCase& one : cases)
            for (const FileKind& kind : kKinds) {
                if (one.needsAlpha && !kind.keepsAlpha) continue;
                const std::string name = std::to_string(file++) + kind.name;
                write(one.pattern, kind, folder / name);
                SurfaceImages images(folder.path());
                expectBounds(images.maskWhiteArea(name), everyPixelRead(one.pattern),
                             std::string(one.name) + " in " + kind.name);
            }
}

} // namespace
} // namespace engine
