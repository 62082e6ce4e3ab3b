// A large picture drawn from kept scaled or turned copies alone lets its own pixels
// go, and has them decoded again whenever something needs them. Nothing
// drawn may tell: frame after frame, the kept target matches a renderer
// that never let anything go.
#include "../services/ScratchDirectory.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/SurfaceImages.hpp"
#include "engine/render/TextureCache.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 512; // 1 MB of pixels: just large enough to let go

// A picture of noise, in alpha too when `translucent`.
void writePicture(const fs::path& file, unsigned seed, bool translucent) {
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(
        0, kSide, kSide, 32, translucent ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    std::mt19937 noise(seed);
    for (int y = 0; y < kSide; ++y) {
        auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < kSide * picture->format->BytesPerPixel; ++x) row[x] = static_cast<Uint8>(noise());
    }
    fs::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(picture.get(), file.c_str()), 0) << SDL_GetError();
}

class PicturesLetGo : public ::testing::Test {
protected:
    PicturesLetGo() {
        writePicture(folder / "images/a.png", 1, true);
        writePicture(folder / "images/b.png", 2, false);
        writePicture(folder / "images/c.png", 3, true);
        writePicture(folder / "images/ray.png", 4, true);
    }

    testing::ScratchDirectory folder;
};

// One software target and the renderer drawing into it.
class Target {
public:
    Target(const DisplayGeometry& geometry, const fs::path& resources, FontLibrary& fonts)
        : surface_(
              SDL_CreateRGBSurfaceWithFormat(0, geometry.pixelWidth, geometry.pixelHeight, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
          renderer_(std::make_unique<Renderer>(sdl_, geometry, resources, fonts, surface_.get())) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    ~Target() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void draw(const Display& display) {
        renderer_->draw(display);
        SDL_RenderFlush(sdl_);
    }
    int differingPixels(const Target& other) const {
        int differing = 0;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* mine =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
            const auto* theirs = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(other.surface_->pixels) +
                                                                 y * other.surface_->pitch);
            for (int x = 0; x < surface_->w; ++x) differing += ((mine[x] ^ theirs[x]) & 0x00ffffffu) != 0;
        }
        return differing;
    }

private:
    SurfacePtr surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
};

struct Scene {
    std::shared_ptr<Image> a, b, ray;
};

struct Step {
    const char* name;
    int frames;                         // drawn one after another, each compared
    std::function<void(Scene&)> change; // before each of them
};

TEST_F(PicturesLetGo, KeptFramesMatchPicturesNeverLetGo) {
    TtfFontLibrary fonts;
    SurfaceImages images(folder.path());
    const DisplayGeometry geometry{100, 100, 200, 200};
    Display display(geometry, fonts, images);
    // A background, a translucent picture on it, both drawn scaled, and a
    // ray whose art repeats as it turns.
    Scene scene;
    scene.b = display.newImageRect(&display.stage(), "images/b.png", 100, 100);
    scene.b->x = scene.b->y = 50;
    scene.a = display.newImageRect(&display.stage(), "images/a.png", 60, 60);
    scene.a->x = scene.a->y = 45;
    scene.ray = display.newImageRect(&display.stage(), "images/ray.png", 40, 40);
    scene.ray->x = scene.ray->y = 70;
    scene.ray->alpha = 0.3;
    scene.ray->blendMode = BlendMode::Add;
    scene.ray->rotationPeriod = 30;
    Target kept(geometry, folder.path(), fonts);
    const int letGoAtLast = static_cast<int>(TextureCache::letGoFrames), toLetGo = letGoAtLast + 2;
    constexpr double rayTurn = 0.5;
    const int rayPeriod = static_cast<int>(std::lround(scene.ray->rotationPeriod / rayTurn));
    const std::vector<Step> steps{
        {"drawnStillTillTheTwoLetGo", toLetGo, [](Scene&) {}},
        {"aGrows", 1, [](Scene& s) { s.a->setScale(1.2); }},
        {"aBackAtItsSize", toLetGo, [](Scene& s) { s.a->setScale(1); }},
        // Held at an angle: one that changes each frame is drawn from copies
        // a step apart, which a renderer without the last frames does not know.
        {"aTurned", 2, [](Scene& s) { s.a->rotation = 10; }},
        // Let go at the last of these frames, so that the next picture is
        // made while the last frame's look still names a's old texture.
        {"aUprightAgain", letGoAtLast, [](Scene& s) { s.a->rotation = 0; }},
        // Another picture at the very size a was drawn at, in its place.
        {"aShowsAnotherPicture", 2, [](Scene& s) { s.a->path = "images/c.png"; }},
        {"aShowsItsOwnAgain", 2, [](Scene& s) { s.a->path = "images/a.png"; }},
        {"aFades", 1, [](Scene& s) { s.a->alpha = 0.5; }},
        {"bIsTinted", 1,
         [](Scene& s) {
             s.b->tint = {0.5f, 1, 0.8f, 1};
         }},
        {"bMovesOff", toLetGo, [](Scene& s) { s.b->x = 70; }},
        // Every step of its period kept, then drawn from those alone.
        {"rayTurnsTillLetGo", rayPeriod + toLetGo, [&](Scene& s) { s.ray->rotation += rayTurn; }},
        {"rayGrows", 1, [](Scene& s) { s.ray->setScale(1.3); }},
        {"rayTurnsOn", 2, [&](Scene& s) { s.ray->rotation += rayTurn; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (int frame = 0; frame < step.frames; ++frame) {
            SCOPED_TRACE(frame);
            step.change(scene);
            kept.draw(display);
            Target whole(geometry, folder.path(), fonts);
            whole.draw(display);
            ASSERT_EQ(kept.differingPixels(whole), 0);
        }
    }
}

// The pixels of `texture` as they would be locked.
std::vector<Uint8> pixelsOf(const Drawable& drawable) {
    const SDL_Surface& pixels = *drawable.pixels;
    std::vector<Uint8> bytes;
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row = static_cast<const Uint8*>(pixels.pixels) + y * pixels.pitch;
        bytes.insert(bytes.end(), row, row + pixels.w * 4);
    }
    return bytes;
}

struct Look {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend{};
    SDL_ScaleMode scaling{};
    bool operator==(const Look&) const = default;
};

Look lookOf(SDL_Texture* texture) {
    Look look;
    SDL_GetTextureColorMod(texture, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(texture, &look.a);
    SDL_GetTextureBlendMode(texture, &look.blend);
    SDL_GetTextureScaleMode(texture, &look.scaling);
    return look;
}

TEST_F(PicturesLetGo, OnlyALargePictureDrawnFromItsScaledCopyAloneForAWhile) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, kTextureFormat));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    fs::copy_file(fs::path(VORPIDO_FIXTURES) / "images/tile.png", folder / "images/tile.png");
    {
        TextureCache cache(sdl, folder.path(), 1), never(sdl, folder.path(), 1);
        const Drawable& a = cache.image("images/a.png").drawable;
        const Drawable& small = cache.image("images/tile.png").drawable;
        const std::vector<Uint8> decoded = pixelsOf(never.image("images/a.png").drawable);
        const std::size_t held = cache.pictureBytes();
        const auto frames = [&](std::uint64_t count, const std::function<void()>& each) {
            for (std::uint64_t frame = 0; frame < count; ++frame) {
                each();
                cache.endFrame();
            }
        };
        const auto drawnFromCopy = [&] {
            cache.drawnFromCopy(a);
            cache.drawnFromCopy(small);
        };

        frames(TextureCache::letGoFrames - 1, drawnFromCopy);
        EXPECT_TRUE(cache.willRead(a)); // read: counts again from here
        cache.endFrame();
        frames(TextureCache::letGoFrames - 1, drawnFromCopy);
        frames(1, [] {}); // a frame without it: counts again from here
        frames(TextureCache::letGoFrames - 1, drawnFromCopy);
        EXPECT_EQ(cache.pictureBytes(), held) << "not yet drawn from kept copies alone for long enough";
        EXPECT_NE(a.pixels->pixels, nullptr);

        SDL_SetTextureColorMod(a.texture, 10, 20, 30);
        SDL_SetTextureAlphaMod(a.texture, 40);
        SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_ADD);
        const Look look = lookOf(a.texture);
        const SDL_Surface* pixels = a.pixels;
        SDL_Texture* before = a.texture;
        frames(1, drawnFromCopy);
        EXPECT_EQ(SDL_QueryTexture(before, nullptr, nullptr, nullptr, nullptr), 0)
            << "the last frame's looks may name it: it goes a frame later, lest a new texture take its address";
        EXPECT_EQ(cache.pictureBytes(), held - std::size_t{kSide} * kSide * 4) << "the small one stays";
        EXPECT_EQ(a.pixels->pixels, nullptr);
        EXPECT_NE(small.pixels->pixels, nullptr);
        EXPECT_EQ(lookOf(a.texture), look) << "what stands in for the texture keeps its look";

        EXPECT_TRUE(cache.willRead(a));
        EXPECT_EQ(cache.pictureBytes(), held);
        EXPECT_EQ(a.pixels, pixels) << "the same surface, so what is kept under its address still holds";
        EXPECT_EQ(pixelsOf(a), decoded);
        EXPECT_EQ(lookOf(a.texture), look);
        EXPECT_EQ(cache.image("images/a.png").drawable.texture, a.texture);
    }
    SDL_DestroyRenderer(sdl);
}

} // namespace
} // namespace engine
