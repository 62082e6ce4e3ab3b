// Pieces falling and turning over one another, drawn by the renderer frame
// after frame (which leaves out what opaque pixels drawn later cover),
// against the same objects drawn whole, one by one, in drawing order.
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaleChanges.hpp"
#include "engine/render/SurfaceImages.hpp"
#include "engine/render/SurfaceTexture.hpp"
#include "engine/render/TextureCache.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using namespace engine;

namespace {

const std::filesystem::path fixtures = VORPIDO_FIXTURES;
constexpr int kSide = 200;

struct PiecesCase {
    const char* name;
    const char* art;
    double alphaStep;                       // how much more each piece fades than the one before it
    double yScale;                          // of every piece, against an xScale of 1
    std::optional<SDL_Rect> view;           // the viewport, when not the whole target
    Uint32 format = SDL_PIXELFORMAT_RGB888; // a window's, or a screenshot's with alpha
};

struct Target {
    SurfacePtr surface;
    SDL_Renderer* sdl;

    Target(const std::optional<SDL_Rect>& view, Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())) {
        if (view) SDL_RenderSetViewport(sdl, &*view);
    }
    ~Target() { SDL_DestroyRenderer(sdl); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    int differingPixels(const Target& other) const {
        // A target without alpha shows only its colours.
        const Uint32 shown = surface->format->Amask ? 0xffffffffu : 0x00ffffffu;
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            const auto* mine =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            const auto* theirs = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(other.surface->pixels) +
                                                                 y * other.surface->pitch);
            for (int x = 0; x < kSide; ++x) differing += ((mine[x] ^ theirs[x]) & shown) != 0;
        }
        return differing;
    }
};

// Every object of the stage drawn whole by the drawer, as the renderer draws it.
class WholeDrawing {
public:
    WholeDrawing(Target& target, const DisplayGeometry& geometry)
        : target_(target),
          textures_(target.sdl, fixtures, geometry.imageResolution()),
          drawer_(target.sdl, target.surface.get()),
          toPixels_{geometry.scale(),
                    0,
                    0,
                    geometry.scale(),
                    geometry.horizontalGap() * geometry.scale(),
                    geometry.verticalGap() * geometry.scale()} {}

    void draw(const Display& display) {
        SDL_SetRenderDrawColor(target_.sdl, 0, 0, 0, 255);
        SDL_RenderClear(target_.sdl);
        for (const auto& child : display.stage().children()) {
            const auto& image = static_cast<const Image&>(*child);
            const Transform toPixels = image.drawnTransform().then(toPixels_);
            const double degrees = std::atan2(toPixels.b, toPixels.a) * 180 / std::numbers::pi;
            const Turning turning = turns_.isAnimated(&image, degrees) ? Turning::Spinning : Turning::Still;
            const Drawable& drawable = textures_.image(image.path).drawable;
            setTextureLook(drawable.texture, image.tint, image.alpha, image.blendMode);
            drawer_.draw(drawable, nullptr, toPixels, image.width(), image.height(), turning);
        }
        SDL_RenderFlush(target_.sdl);
        turns_.endFrame();
        drawer_.endFrame();
    }

private:
    Target& target_;
    TextureCache textures_;
    TextureDrawer drawer_;
    ScaleChanges turns_;
    Transform toPixels_; // canvas to viewport pixels
};

class OverlappingPieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(OverlappingPieces, DrawWhatEveryPieceDrawnWholeDraws) {
    const PiecesCase& c = GetParam();
    TtfFontLibrary fonts;
    SurfaceImages images(fixtures);
    Display display({100, 100, 100, 100}, fonts, images);
    Target planned(c.view, c.format), whole(c.view, c.format);
    SDL_Rect view;
    SDL_RenderGetViewport(planned.sdl, &view);
    const DisplayGeometry geometry{100, 100, view.w, view.h};
    Renderer renderer(planned.sdl, geometry, fixtures, fonts, planned.surface.get());
    WholeDrawing reference(whole, geometry);

    // Opaque tiles under and over the pieces, a pile of pieces between.
    auto floor = display.newImageRect(&display.stage(), "images/tile.png", 100, 100);
    floor->x = floor->y = 50;
    std::vector<std::shared_ptr<Image>> pieces;
    for (int i = 0; i < 150; ++i) {
        auto piece = display.newImageRect(&display.stage(), c.art, 14 + i % 9, 14 + i % 9);
        piece->x = (i * 37) % 110 - 5 + 0.3 * (i % 3);
        piece->y = (i * 53) % 110 - 5 + 0.45 * (i % 2);
        piece->yScale = c.yScale;
        piece->rotation = i % 8 == 0 ? 0 : i * 23; // some upright, copied by SDL
        piece->alpha = std::max(0.1, 1 - c.alphaStep * i);
        if (i % 17 == 4) piece->tint = {1, 0.5, 0.8, 1};
        pieces.push_back(piece);
    }
    auto roof = display.newImageRect(&display.stage(), "images/tile.png", 30, 60);
    roof->x = 60;
    roof->y = 40;
    roof->rotation = 0;

    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Some turn every frame (and are drawn from kept copies), some now
            // and then, some never (upright ones among them).
            if (i % 4 != 0 && (i % 4 != 1 || frame % 3 == 0)) pieces[i]->rotation += static_cast<double>(i % 7) - 3.5;
            pieces[i]->y += 0.7;
        }
        renderer.draw(display);
        SDL_RenderFlush(planned.sdl);
        reference.draw(display);
        ASSERT_EQ(planned.differingPixels(whole), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, OverlappingPieces,
                         testing::Values(PiecesCase{"severalColours", "images/food.png", 0, 1, std::nullopt},
                                         PiecesCase{"oneColour", "images/white.png", 0, 1, std::nullopt},
                                         PiecesCase{"fading", "images/food.png", 0.006, 1, std::nullopt},
                                         PiecesCase{"flippedAndStretched", "images/food.png", 0, -1.4, std::nullopt},
                                         PiecesCase{"inAViewport", "images/white.png", 0.003, 0.8,
                                                    SDL_Rect{13, 21, 170, 150}},
                                         PiecesCase{"onATargetWithAlpha", "images/food.png", 0.006, 1, std::nullopt,
                                                    SDL_PIXELFORMAT_ARGB8888}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
