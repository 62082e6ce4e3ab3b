// A rectangle of one colour filled from SDL's own table blends every target
// pixel as SDL's blended copy of a tinted white texture does.
#include "engine/render/SolidFills.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace engine;

namespace {

constexpr int kSide = 64;

struct FillCase {
    const char* name;
    SDL_Color look;
    SDL_BlendMode mode;
};

struct Target {
    SDL_Surface* surface;
    explicit Target(Uint32 format) : surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format)) {
        std::mt19937 random(3);
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int i = 0; i < kSide * kSide; ++i) pixels[i] = static_cast<Uint32>(random());
        // Transparent and opaque targets, and the extremes of every channel.
        pixels[0] = 0;
        pixels[1] = 0xffffffffu;
        pixels[2] = 0x00ffffffu;
        pixels[3] = 0xff000000u;
    }
    ~Target() { SDL_FreeSurface(surface); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

// What SDL's software renderer draws: a white copy, tinted, blended over the target.
void fillAsSdl(SDL_Surface* target, const SDL_Rect& rect, SDL_Color look, SDL_BlendMode mode) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffffu);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white);
    SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(texture, look.a);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(white);
    SDL_DestroyRenderer(renderer);
}

class SolidFill : public testing::TestWithParam<FillCase> {};

TEST_P(SolidFill, BlendsEveryPixelAsSdl) {
    const FillCase& c = GetParam();
    // Rows whose ends leave no pixel, and one, two or three, past the last four.
    for (const SDL_Rect rect : {SDL_Rect{0, 0, kSide, kSide}, SDL_Rect{3, 2, 5, 9}, SDL_Rect{1, 5, 6, 4},
                                SDL_Rect{7, 1, 7, 3}, SDL_Rect{9, 9, 1, 2}})
        for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
            SCOPED_TRACE(SDL_GetPixelFormatName(format));
            SCOPED_TRACE(rect.w);
            Target bySdl(format), byTable(format);
            ASSERT_TRUE(SolidFills::canFill(*byTable.surface, c.mode));
            fillAsSdl(bySdl.surface, rect, c.look, c.mode);
            SolidFills fills;
            ASSERT_TRUE(fills.fill(*byTable.surface, rect, c.look, c.mode));
            int differing = 0;
            const auto* expected = static_cast<const Uint32*>(bySdl.surface->pixels);
            const auto* actual = static_cast<const Uint32*>(byTable.surface->pixels);
            for (int i = 0; i < kSide * kSide; ++i) differing += expected[i] != actual[i];
            EXPECT_EQ(differing, 0);
        }
}

INSTANTIATE_TEST_SUITE_P(Looks, SolidFill,
                         testing::Values(FillCase{"halfGreyMultiply", {102, 102, 102, 178}, SDL_BLENDMODE_MUL},
                                         FillCase{"halfBlackMultiply", {0, 0, 0, 128}, SDL_BLENDMODE_MUL},
                                         FillCase{"translucentBlend", {200, 40, 90, 77}, SDL_BLENDMODE_BLEND},
                                         FillCase{"faintBlend", {255, 255, 255, 1}, SDL_BLENDMODE_BLEND},
                                         FillCase{"opaqueBlend", {10, 20, 30, 255}, SDL_BLENDMODE_BLEND},
                                         FillCase{"add", {90, 180, 250, 140}, SDL_BLENDMODE_ADD},
                                         FillCase{"modulate", {120, 255, 60, 200}, SDL_BLENDMODE_MOD},
                                         FillCase{"copy", {33, 66, 99, 255}, SDL_BLENDMODE_NONE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolidFills, FillsOnlyTheRectangle) {
    Target target(SDL_PIXELFORMAT_RGB888), untouched(SDL_PIXELFORMAT_RGB888);
    SolidFills fills;
    const SDL_Rect rect{10, 20, 5, 7};
    ASSERT_TRUE(fills.fill(*target.surface, rect, {0, 0, 0, 255}, SDL_BLENDMODE_NONE));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const SDL_Point point{x, y};
            const Uint32 p = static_cast<const Uint32*>(target.surface->pixels)[y * kSide + x];
            const Uint32 before = static_cast<const Uint32*>(untouched.surface->pixels)[y * kSide + x];
            if (SDL_PointInRect(&point, &rect)) EXPECT_EQ(p & 0x00ffffffu, 0u) << x << "," << y;
            else EXPECT_EQ(p, before) << x << "," << y;
        }
}

} // namespace
