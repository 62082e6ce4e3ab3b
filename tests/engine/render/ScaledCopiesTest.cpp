/*
 * Checks the cache of textures scaled to a wanted size. A copy is found again by its source area
 * and size, takes over the alpha and blend mode of the texture it is made for, and is dropped once
 * frames pass without its use.
 */
#include "engine/render/ScaledCopies.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ScaledCopiesTest : public testing::Test {
protected:
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, kTextureFormat)};
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    SurfacePtr pixels{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, kTextureFormat)};
    SDL_Texture* look = textureOf(sdl, *pixels, SDL_ScaleModeLinear);
    const SDL_Rect whole{0, 0, 8, 8};

    // The texture goes before its renderer, since destroying a renderer also destroys its
    // textures. The surfaces are freed after this body, as members.
    ~ScaledCopiesTest() override {
        SDL_DestroyTexture(look);
        SDL_DestroyRenderer(sdl);
    }
};

TEST_F(ScaledCopiesTest, OneCopyPerSizeCarryingTheLook) {
    ScaledCopies copies(sdl);
    SDL_SetTextureAlphaMod(look, 77);
    SDL_SetTextureBlendMode(look, SDL_BLENDMODE_ADD);
    SDL_Texture* first = copies.scaled(*pixels, whole, look, 20, 10);
    ASSERT_NE(first, nullptr);
    // The same request returns the same texture; one more pixel of width or a smaller source area
    // gives another.
    EXPECT_EQ(copies.scaled(*pixels, whole, look, 20, 10), first);
    EXPECT_NE(copies.scaled(*pixels, whole, look, 21, 10), first);
    EXPECT_NE(copies.scaled(*pixels, {0, 0, 4, 4}, look, 20, 10), first);
    int width = 0, height = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 10);
    Uint8 alpha = 0;
    SDL_BlendMode blend{};
    SDL_GetTextureAlphaMod(first, &alpha);
    SDL_GetTextureBlendMode(first, &blend);
    EXPECT_EQ(alpha, 77);
    EXPECT_EQ(blend, SDL_BLENDMODE_ADD);
}

TEST_F(ScaledCopiesTest, CopiesUnusedForAWhileAreDropped) {
    ScaledCopies copies(sdl);
    copies.scaled(*pixels, whole, look, 20, 10);
    // Runs keepFrames + 1 times: the first pass ends the frame that used the 20 x 10 copy, and the
    // others leave it unused for keepFrames frames.
    for (std::uint64_t frame = 0; frame <= ScaledCopies::keepFrames; ++frame) {
        copies.scaled(*pixels, whole, look, 30, 30); // still drawn every frame
        copies.endFrame();
    }
    EXPECT_EQ(copies.size(), 1u);
    // A size with no width yields null instead of a texture.
    EXPECT_EQ(copies.scaled(*pixels, whole, look, 0, 10), nullptr);
}

} // namespace
