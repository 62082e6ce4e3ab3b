// The renderer draws into a target that still holds the last frame's pixels
// (a window's surface does). Whatever the target held, a frame must come out
// exactly as if it had been cleared and drawn whole.
#include "OffscreenDisplay.hpp"

#include <functional>
#include <random>

using namespace engine;
using namespace rendertest;

namespace {

// A software target with the canvas letterboxed into it, as the window draws.
class Target {
public:
    Target(const Display& display, int width, int height, FontLibrary& fonts)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        DisplayGeometry geometry = display.geometry();
        geometry.pixelWidth = width;
        geometry.pixelHeight = height;
        renderer_ = std::make_unique<Renderer>(sdl_, geometry, fixtures, fonts, surface_);
    }
    ~Target() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void fill(Uint32 pixel) { SDL_FillRect(surface_, nullptr, pixel); }
    void fillWithNoise(unsigned seed) {
        std::mt19937 noise(seed);
        for (int y = 0; y < surface_->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
            for (int x = 0; x < surface_->w; ++x) row[x] = noise();
        }
    }
    void draw(const Display& display) {
        renderer_->draw(display);
        SDL_RenderFlush(sdl_);
    }
    // Pixels (RGB) that differ from `other`'s.
    int differingPixels(const Target& other) const {
        int differing = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) differing += (pixel(x, y) ^ other.pixel(x, y)) & 0x00ffffffu ? 1 : 0;
        return differing;
    }

private:
    Uint32 pixel(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch)[x];
    }

    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
};

struct SceneCase {
    const char* name;
    std::function<void(Display&)> build; // on a 100 x 100 canvas
};

std::shared_ptr<Rect> rect(Display& display, double x, double y, double side, Color fill) {
    auto made = display.newRect(&display.stage(), x, y, side, side);
    made->fill = fill;
    return made;
}

std::shared_ptr<Image> tile(Display& display, double x, double y, double side) {
    auto image = display.newImageRect(&display.stage(), "images/tile.png", side, side);
    image->x = x;
    image->y = y;
    return image;
}

class FirstFrame : public testing::TestWithParam<SceneCase> {};

TEST_P(FirstFrame, OwesNothingToWhatTheTargetHeld) {
    TtfFontLibrary fonts;
    SurfaceImages images(fixtures);
    Display display({100, 100, 100, 100}, fonts, images);
    GetParam().build(display);
    // Taller than the canvas: gaps above and below it.
    Target cleared(display, 100, 130, fonts), noisy(display, 100, 130, fonts);
    cleared.fill(0);
    noisy.fillWithNoise(7);
    cleared.draw(display);
    noisy.draw(display);
    EXPECT_EQ(noisy.differingPixels(cleared), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FirstFrame,
    testing::Values(SceneCase{"nothing", [](Display&) {}},
                    SceneCase{"opaqueBackground",
                              [](Display& d) {
                                  rect(d, 50, 50, 100, {0.2f, 0.4f, 0.6f, 1});
                              }},
                    SceneCase{"opaqueRectInside",
                              [](Display& d) {
                                  rect(d, 40, 60, 30.5, {0.2f, 0.4f, 0.6f, 1});
                              }},
                    SceneCase{"opaqueImage", [](Display& d) { tile(d, 45.3, 50.7, 70); }},
                    SceneCase{"translucentBackground",
                              [](Display& d) {
                                  rect(d, 50, 50, 100, {0.2f, 0.4f, 0.6f, 0.5f});
                              }},
                    SceneCase{"addedBackground",
                              [](Display& d) {
                                  rect(d, 50, 50, 100, {0.2f, 0.4f, 0.6f, 1})->blendMode = BlendMode::Add;
                              }},
                    SceneCase{"turnedBackground",
                              [](Display& d) {
                                  rect(d, 50, 50, 100, {0.2f, 0.4f, 0.6f, 1})->rotation = 30;
                              }},
                    SceneCase{"translucentUnderOpaque",
                              [](Display& d) {
                                  rect(d, 30, 30, 40, {1, 0, 0, 0.5f});
                                  rect(d, 50, 50, 100, {0.2f, 0.4f, 0.6f, 1});
                                  rect(d, 70, 70, 30, {0, 1, 0, 0.5f});
                              }},
                    SceneCase{"opaqueUnderTranslucent",
                              [](Display& d) {
                                  rect(d, 50, 50, 60, {0.2f, 0.4f, 0.6f, 1});
                                  rect(d, 40, 40, 80, {1, 0, 0, 0.5f});
                              }},
                    SceneCase{"offTheCanvas",
                              [](Display& d) {
                                  rect(d, 50, 150, 100, {0.2f, 0.4f, 0.6f, 1});
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
