// The game screen drawn frame after frame into a window-sized target that
// keeps its pixels must match a whole redraw of every frame, whatever the
// player does.
#include "engine/backend/sdl/Letterbox.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace vorpido::testing {
namespace {

constexpr int kWidth = 519, kHeight = 922;
constexpr double kFrameMs = 1000.0 / 60;

class WindowTarget {
public:
    explicit WindowTarget(engine::Runtime& runtime)
        : runtime_(runtime),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        const engine::Letterbox box = engine::letterboxFor(runtime.display().geometry(), kWidth, kHeight);
        SDL_RenderSetViewport(sdl_, &box.viewport);
        renderer_ = std::make_unique<engine::Renderer>(sdl_, box.geometry, runtime.directories().resources,
                                                       runtime.display().fonts(), surface_);
    }
    ~WindowTarget() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    void draw() {
        renderer_->draw(runtime_.display());
        SDL_RenderFlush(sdl_);
    }
    void drawAfresh(unsigned seed) {
        std::mt19937 noise(seed);
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) row(y)[x] = noise();
        renderer_->forgetTarget();
        draw();
    }
    // As the window resized to `width` x `height` of the target's pixels.
    void resize(int width, int height) {
        const engine::Letterbox box = engine::letterboxFor(runtime_.display().geometry(), width, height);
        SDL_RenderSetViewport(sdl_, &box.viewport);
        renderer_->resize(box.geometry);
    }
    int differingPixels(WindowTarget& other) {
        int differing = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) differing += ((row(y)[x] ^ other.row(y)[x]) & 0x00ffffffu) != 0;
        return differing;
    }

private:
    Uint32* row(int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
    }

    engine::Runtime& runtime_;
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::Renderer> renderer_;
};

struct Phase {
    const char* name;
    std::function<void(StartedGame&, WindowTarget&, WindowTarget&)> start;
    int frames;
};

TEST(GameScreenKeptFrames, MatchAWholeRedrawWhateverThePlayerDoes) {
    StartedGame started;
    engine::Runtime& runtime = started.test.runtime();
    WindowTarget kept(runtime), whole(runtime);
    started.advance(2000); // past the start-up's slides
    const auto nothing = [](StartedGame&, WindowTarget&, WindowTarget&) {};
    const Phase phases[] = {
        {"idle", nothing, 4},
        {"aTap", [](StartedGame& game, WindowTarget&, WindowTarget&) { game.tapGiantObject(); }, 4},
        {"piecesFalling",
         [](StartedGame& game, WindowTarget&, WindowTarget&) {
             for (int i = 0; i < 40; ++i) game.tapGiantObject();
         },
         6},
        {"shopOpening", [](StartedGame& game, WindowTarget&, WindowTarget&) { game.tap(*game.view().shopBtn()); }, 6},
        {"shopClosing", [](StartedGame& game, WindowTarget&, WindowTarget&) { game.press("Escape"); }, 6},
        {"morePanel", [](StartedGame& game, WindowTarget&, WindowTarget&) { game.tap(*game.view().gameNetworkBtn()); },
         6},
        {"fever", [](StartedGame& game, WindowTarget&, WindowTarget&) { game.advance(300500); }, 6},
        {"resized",
         [](StartedGame&, WindowTarget& a, WindowTarget& b) {
             a.resize(480, 900);
             b.resize(480, 900);
         },
         4},
    };
    unsigned seed = 1;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        phase.start(started, kept, whole);
        for (int frame = 0; frame < phase.frames; ++frame) {
            SCOPED_TRACE(frame);
            started.advance(kFrameMs);
            kept.draw();
            whole.drawAfresh(seed++);
            ASSERT_EQ(kept.differingPixels(whole), 0);
        }
    }
}

} // namespace
} // namespace vorpido::testing
