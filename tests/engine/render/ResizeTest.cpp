#include "OffscreenDisplay.hpp"

#include <vector>

using namespace engine;
using namespace rendertest;

namespace {

// A display made for a 300 x 300 device, drawn onto a smaller target.
class ResizedTarget : public testing::Test {
protected:
    TtfFontLibrary fonts;
    SurfaceImages images{fixtures};
    Display display{{100, 100, 300, 300}, fonts, images};

    // One row of pixels of the display drawn onto `target`.
    std::vector<Rgba> rowDrawn(const DisplayGeometry& target, int y) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, target.pixelWidth, target.pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            // Starts from the display's own 300 x 300 geometry, so that resize has a real change
            // to handle when the target is smaller.
            Renderer renderer(sdl, display.geometry(), fixtures, fonts);
            renderer.resize(target);
            renderer.draw(display);
            // SDL may queue draw commands; without the flush the surface could be read before they
            // reach it.
            SDL_RenderFlush(sdl);
        }
        std::vector<Rgba> row;
        for (int x = 0; x < surface->w; ++x) {
            const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            row.push_back({p[0], p[1], p[2], p[3]});
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        return row;
    }
};

int inkIn(const std::vector<Rgba>& row) {
    return static_cast<int>(std::count_if(row.begin(), row.end(), [](const Rgba& c) { return c.r > 128; }));
}

// tile.png is red, tile@2.png green and tile@4.png blue.
TEST_F(ResizedTarget, ImagesFollowTheTargetsScale) {
    auto image = display.newImageRect(&display.stage(), "images/tile.png", 20, 20);
    image->x = image->y = 50;
    // At three pixels a unit, canvas 50 is pixel 150, and the blue file is expected there; at one
    // pixel a unit it is the red one.
    EXPECT_TRUE(near(rowDrawn({100, 100, 300, 300}, 150)[150], blue));
    const auto small = rowDrawn({100, 100, 100, 100}, 50);
    EXPECT_TRUE(near(small[50], red));
    EXPECT_TRUE(near(small[50 + 11], black)); // 10 units aside at one pixel each
}

TEST_F(ResizedTarget, TextIsRenderedAtTheTargetsPixels) {
    auto text = display.newText(&display.stage(), "MMMM", 50, 50, "DejaVu Sans", 20);
    text->anchorX = 0;
    text->x = 0;
    const int inkAtFull = inkIn(rowDrawn({100, 100, 300, 300}, 150));
    const int inkAtThird = inkIn(rowDrawn({100, 100, 100, 100}, 50));
    EXPECT_GT(inkAtThird, 0);
    EXPECT_NEAR(inkAtThird * 3, inkAtFull, inkAtFull / 4.0);
}

} // namespace
