// The renderer draws into a target that still holds the last frame's pixels
// (a window's surface does). Whatever the target held, a frame must come out
// exactly as if it had been cleared and drawn whole.
#include "OffscreenDisplay.hpp"

#include <functional>
#include <random>
#include <vector>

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
    // As a full redraw sees it: nothing of the last frame kept.
    void drawAfresh(const Display& display, unsigned seed) {
        fillWithNoise(seed);
        renderer_->forgetTarget();
        draw(display);
    }
    // Draws the canvas into `viewport` from now on, as a resized window does.
    void letterbox(const Display& display, const SDL_Rect& viewport) {
        SDL_RenderSetViewport(sdl_, &viewport);
        DisplayGeometry geometry = display.geometry();
        geometry.pixelWidth = viewport.w;
        geometry.pixelHeight = viewport.h;
        renderer_->resize(geometry);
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

// A screen like the game's: a still background, bands, an additive ray that
// turns, texts, a masked part and objects that come and go.
struct Scene {
    explicit Scene(Display& display) : display(display) {
        rect(display, 50, 50, 100, {0.1f, 0.5f, 0.5f, 1});
        band = rect(display, 50, 10, 100, {0.9f, 0.6f, 0.7f, 1});
        band->setSize(100, 20);
        band->blendMode = BlendMode::Multiply;
        ray = display.newImageRect(&display.stage(), "images/food.png", 50, 50);
        ray->x = ray->y = 60;
        ray->alpha = 0.3;
        ray->blendMode = BlendMode::Add;
        ray->rotationPeriod = 30;
        burger = tile(display, 50, 60, 30);
        score = display.newText(&display.stage(), "0 Food", 50, 8, "DejaVu Sans", 9);
        growing = display.newText(&display.stage(), "+1", 70, 40, "DejaVu Sans", 12);
        // Stretched by SDL, and cut through by the ray's changes.
        auto wide = display.newText(&display.stage(), "Wide", 50, 22, "DejaVu Sans", 12);
        wide->xScale = 1.6;
        piece = display.newCircle(&display.stage(), 20, 70, 6);
        piece->fill = {1, 0.8f, 0.2f, 0.8f};
        auto masked = display.newGroup(&display.stage());
        Mask mask = display.newMask("images/mask.png");
        mask.x = 20;
        mask.y = 30;
        mask.xScale = mask.yScale = 2;
        masked->mask = mask;
        inMask = rect(display, 20, 30, 24, {0.2f, 0.2f, 0.9f, 0.6f});
        masked->insert(inMask);
        footer = rect(display, 50, 95, 100, {0.5f, 0.3f, 0.4f, 1});
        footer->setSize(100, 12);
        footer->blendMode = BlendMode::Multiply;
    }

    Display& display;
    std::shared_ptr<Rect> band, inMask, footer, panel;
    std::shared_ptr<Image> ray, burger;
    std::shared_ptr<Text> score, growing;
    std::shared_ptr<Circle> piece;
};

struct Step {
    const char* name;
    std::function<void(Scene&)> change;
};

TEST(KeptFrames, DrawTheSamePixelsAsAWholeRedrawFrameAfterFrame) {
    TtfFontLibrary fonts;
    SurfaceImages images(fixtures);
    Display display({100, 100, 100, 100}, fonts, images);
    Scene scene(display);
    Target kept(display, 100, 130, fonts), whole(display, 100, 130, fonts);
    const auto turnRay = [](Scene& s) { s.ray->rotation += 3.5; };
    const std::vector<Step> steps{
        {"first", [](Scene&) {}},
        {"still", [](Scene&) {}},
        {"rayTurns", turnRay},
        {"rayTurnsAgain", turnRay},
        {"rayTurnsOnceMore", turnRay},
        {"scoreChanges", [](Scene& s) { s.score->setText("12 Food"); }},
        {"textGrows", [](Scene& s) { s.growing->setScale(1.3); }},
        {"textGrowsOn", [](Scene& s) { s.growing->setScale(1.6); }},
        {"textGrowsFurther", [](Scene& s) { s.growing->setScale(1.9); }},
        {"textRises", [](Scene& s) { s.growing->y -= 3; }},
        {"textRests", [](Scene&) {}},
        {"textRestsStill", [](Scene&) {}},
        {"pieceFalls", [](Scene& s) { s.piece->y += 4.3; }},
        {"pieceFallsAndTurns",
         [](Scene& s) {
             s.piece->y += 4.3;
             s.burger->rotation += 7;
         }},
        {"burgerSpins", [](Scene& s) { s.burger->rotation += 7; }},
        {"burgerSpinsOn", [](Scene& s) { s.burger->rotation += 7; }},
        {"maskedPartMoves", [](Scene& s) { s.inMask->x += 5; }},
        {"panelOpens",
         [](Scene& s) {
             s.panel = rect(s.display, 60, 50, 50, {0.9f, 0.9f, 0.9f, 0.7f});
             s.panel->toBack();
             s.display.stage().child(1)->toBack(); // just above the background
         }},
        {"panelFades", [](Scene& s) { s.panel->alpha = 0.4; }},
        {"panelCloses", [](Scene& s) { s.panel->removeSelf(); }},
        {"bandHides", [](Scene& s) { s.band->isVisible = false; }},
        {"bandShows", [](Scene& s) { s.band->isVisible = true; }},
        {"footerTinted",
         [](Scene& s) {
             s.footer->fill = {0.4f, 0.3f, 0.4f, 1};
         }},
        {"allAtOnce",
         [&](Scene& s) {
             turnRay(s);
             s.piece->x += 11;
             s.score->setText("13 Food");
         }},
        {"stillAtTheEnd", [](Scene&) {}},
    };
    unsigned seed = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(scene);
        kept.draw(display);
        whole.drawAfresh(display, seed++);
        ASSERT_EQ(kept.differingPixels(whole), 0);
    }
    // A window resized: another viewport, the canvas letterboxed into it.
    for (const SDL_Rect viewport : {SDL_Rect{10, 5, 80, 110}, SDL_Rect{0, 0, 100, 130}}) {
        SCOPED_TRACE(viewport.w);
        kept.letterbox(display, viewport);
        whole.letterbox(display, viewport);
        for (int frame = 0; frame < 2; ++frame) {
            turnRay(scene);
            kept.draw(display);
            whole.drawAfresh(display, seed++);
            ASSERT_EQ(kept.differingPixels(whole), 0);
        }
    }
}

} // namespace
