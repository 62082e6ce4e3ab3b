// The pixels the drawer says an upright box paints are the ones it paints,
// wherever the box's edges fall between pixels: hiding what lies under a
// box relies on it.
#include "engine/render/Primitives.hpp"
#include "engine/render/SurfaceTexture.hpp"
#include "engine/render/TextureCache.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

constexpr int kSize = 64;

class UprightPixelsTest : public testing::TestWithParam<std::optional<SDL_Rect>> {
protected:
    // Declared before the renderer, which draws into this surface. The destructor body destroys
    // the renderer first, and the surface is released afterwards with the members.
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, kTextureFormat)};
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());

    ~UprightPixelsTest() override { SDL_DestroyRenderer(sdl); }

    bool isPainted(int x, int y) const {
        // The pitch counts bytes, so the row is found on a byte pointer before it is read as
        // 32-bit pixels. Anything but opaque black, the clear colour, counts as painted.
        const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] != SDL_MapRGBA(target->format, 0, 0, 0, 255);
    }
};

TEST_P(UprightPixelsTest, SaysExactlyWhichPixelsADrawPaints) {
    if (GetParam()) SDL_RenderSetViewport(sdl, &*GetParam());
    SDL_Rect viewport;
    SDL_RenderGetViewport(sdl, &viewport);
    TextureCache textures(sdl, ".", 1);
    TextureDrawer drawer(sdl, target.get());
    const Drawable& solid = textures.solid();
    SDL_SetTextureBlendMode(solid.texture, SDL_BLENDMODE_BLEND);
    // The steps put the edges at many fractions of a pixel, some left of the viewport. At scale 2,
    // left -2 and width 3 the box runs from -4 to 2, so only two columns can show.
    for (const double scale : {1.0, 1.621875, 2.0})
        for (double left = -2; left < 2; left += 0.15)
            for (double width = 3; width < 5; width += 0.35) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << " left " << left << " width " << width);
                const Transform toPixels{scale, 0, 0, scale, left * scale, 7.3 + left};
                SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
                SDL_RenderClear(sdl);
                drawer.draw(solid, nullptr, toPixels, width, width + 0.5);
                // SDL may hold draws back in a batch; without the flush the surface could be read
                // before the box is in it.
                SDL_RenderFlush(sdl);
                SDL_Rect said = drawer.uprightPixels(solid, toPixels, width, width + 0.5);
                // The drawer answers relative to the viewport, while isPainted reads the whole
                // surface. The shift lines the two up, and the intersection drops what the
                // viewport cuts off.
                said.x += viewport.x;
                said.y += viewport.y;
                SDL_IntersectRect(&said, &viewport, &said);
                for (int y = 0; y < kSize; ++y)
                    for (int x = 0; x < kSize; ++x) {
                        const SDL_Point pixel{x, y};
                        ASSERT_EQ(isPainted(x, y), SDL_PointInRect(&pixel, &said) == SDL_TRUE) << x << ", " << y;
                    }
            }
}

INSTANTIATE_TEST_SUITE_P(Viewports, UprightPixelsTest,
                         testing::Values(std::nullopt, SDL_Rect{3, 5, 50, 40}, SDL_Rect{0, 2, 64, 60}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters and digits, so the
                             // index stands in for the rectangle.
                             return info.index == 0 ? std::string("whole") : "offset" + std::to_string(info.index);
                         });

} // namespace
