// Upright copies in a modulating look are blended here instead of by SDL,
// and opaque ones copied: every source alpha and colour over a range of
// targets, through SDL's own blit and through ours, must come out the same.
#include "PixelSurface.hpp"

#include "engine/render/CopyBlending.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <gtest/gtest.h>

using namespace engine;
using rendertest::Surface;

namespace {

struct LookCase {
    const char* name;
    CopyLook look;
    Uint32 target = SDL_PIXELFORMAT_RGB888;
};

class ModulatedBlend : public testing::TestWithParam<LookCase> {};

TEST_P(ModulatedBlend, PaintsWhatSdlsBlitPaints) {
    const CopyLook& look = GetParam().look;
    // Column x has alpha x, row y the colour y, 255 - y and x ^ y.
    Surface source(256, 256, kTextureFormat);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            source.at(x, y) = Uint32(x) << 24 | Uint32(y) << 16 | Uint32(255 - y) << 8 | Uint32(x ^ y);
    SDL_SetSurfaceColorMod(source.pixels, look.r, look.g, look.b);
    SDL_SetSurfaceAlphaMod(source.pixels, look.a);
    SDL_SetSurfaceBlendMode(source.pixels, SDL_BLENDMODE_BLEND);
    const Uint32 format = GetParam().target;
    const bool targetAlpha = SDL_ISPIXELFORMAT_ALPHA(format);
    Surface bySdl(256, 256, format), byUs(256, 256, format);
    for (int under = 0; under < 256; under += 15) {
        for (Surface* target : {&bySdl, &byUs})
            SDL_FillRect(target->pixels, nullptr,
                         SDL_MapRGBA(target->pixels->format, under, 255 - under, under / 3, 255 - under / 2));
        SDL_BlitSurface(source.pixels, nullptr, bySdl.pixels, nullptr);
        // Rows cut at different lengths, so that the pixels four at a time and those after them both count.
        for (int y = 0; y < 256; ++y) blendModulated(&source.at(0, y), &byUs.at(0, y), 256 - y % 4, look, targetAlpha);
        int differing = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256 - y % 4; ++x) differing += bySdl.at(x, y) != byUs.at(x, y);
        ASSERT_EQ(differing, 0) << "over " << under;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ModulatedBlend,
    testing::Values(LookCase{"faint", {255, 255, 255, 1, SDL_BLENDMODE_BLEND}},
                    LookCase{"fading", {255, 255, 255, 77, SDL_BLENDMODE_BLEND}},
                    LookCase{"half", {255, 255, 255, 128, SDL_BLENDMODE_BLEND}},
                    LookCase{"nearlyOpaque", {255, 255, 255, 254, SDL_BLENDMODE_BLEND}},
                    LookCase{"tinted", {255, 128, 204, 255, SDL_BLENDMODE_BLEND}},
                    LookCase{"tintedAndFading", {30, 255, 90, 200, SDL_BLENDMODE_BLEND}},
                    LookCase{"fadingOverAlpha", {255, 255, 255, 77, SDL_BLENDMODE_BLEND}, SDL_PIXELFORMAT_ARGB8888},
                    LookCase{"tintedOverAlpha", {30, 255, 90, 200, SDL_BLENDMODE_BLEND}, SDL_PIXELFORMAT_ARGB8888}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy in a look that does not modulate, on the processors where SDL's
// blitter for it is the one matched: every source alpha and colour over
// every target value of two channels.
class UnmodulatedBlend : public testing::TestWithParam<Uint32> {};

TEST_P(UnmodulatedBlend, PaintsWhatSdlsBlitPaints) {
    if (!kBlendsUnmodulatedAsSdl) GTEST_SKIP() << "SDL's own blend is used here";
    Surface source(256, 256, kTextureFormat);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            source.at(x, y) = Uint32(x) << 24 | Uint32(y) << 16 | Uint32(255 - y) << 8 | Uint32(x ^ y);
    SDL_SetSurfaceBlendMode(source.pixels, SDL_BLENDMODE_BLEND);
    const Uint32 format = GetParam();
    Surface bySdl(256, 256, format), byUs(256, 256, format);
    for (int under = 0; under < 256; ++under) {
        // The unused byte of a target without alpha is written too.
        for (Surface* target : {&bySdl, &byUs})
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    target->at(x, y) = Uint32(255 - under) << 24 | Uint32(under) << 16 | Uint32(255 - under) << 8 |
                                       Uint32(under / 3 + y % 7);
        SDL_BlitSurface(source.pixels, nullptr, bySdl.pixels, nullptr);
        for (int y = 0; y < 256; ++y) blendUnmodulated(&source.at(0, y), &byUs.at(0, y), 256 - y % 4);
        int differing = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256 - y % 4; ++x) differing += bySdl.at(x, y) != byUs.at(x, y);
        ASSERT_EQ(differing, 0) << "over " << under;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, UnmodulatedBlend, testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& info) { return info.param == SDL_PIXELFORMAT_RGB888 ? "rgb" : "argb"; });

// An opaque copy in a look that does not modulate, which SDL copies without
// blending, into targets with and without alpha.
class OpaqueCopy : public testing::TestWithParam<Uint32> {};

TEST_P(OpaqueCopy, CopiesWhatSdlsBlitCopies) {
    Surface source(256, 256, kTextureFormat);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) source.at(x, y) = 0xff000000u | Uint32(x) << 16 | Uint32(y) << 8 | Uint32(x ^ y);
    SDL_SetSurfaceBlendMode(source.pixels, SDL_BLENDMODE_NONE);
    const Uint32 format = GetParam();
    Surface bySdl(256, 256, format), byUs(256, 256, format);
    for (Surface* target : {&bySdl, &byUs})
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) target->at(x, y) = Uint32(x * 7 + y) << 24 | Uint32(y * 31) << 8 | Uint32(x);
    SDL_BlitSurface(source.pixels, nullptr, bySdl.pixels, nullptr);
    // Rows cut at different lengths, so that a vector's worth and what is left after it both count.
    for (int y = 0; y < 256; ++y)
        copyOpaque(&source.at(0, y), &byUs.at(0, y), 256 - y % 8, SDL_ISPIXELFORMAT_ALPHA(format));
    int differing = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256 - y % 8; ++x) differing += bySdl.at(x, y) != byUs.at(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, OpaqueCopy, testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& info) { return info.param == SDL_PIXELFORMAT_RGB888 ? "rgb" : "argb"; });

} // namespace
