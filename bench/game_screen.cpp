// What a player feels: the real game screen drawn one frame at a time into a
// software target the size of a 519 x 922 window (the default phone at 90% of
// a 1024-pixel-high desktop), as the window draws it on a machine without a
// GPU. Each case runs beside the floor, a bare clear of the same target, in
// the same run; the ratios to it print at the end, in processor time.
#include "bench/ReportedRuns.hpp"
#include "engine/backend/sdl/Letterbox.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenes/Scenes.hpp"
#include "game/app/views/gameView.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using vorpido::testing::StartedGame;

constexpr int kWindowWidth = 519, kWindowHeight = 922;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kCursorItem = 3;

struct WindowTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);

    WindowTarget() { SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND); }
    ~WindowTarget() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;
};

// The started game and its screen in the window's letterbox.
struct GameScreen {
    StartedGame started;
    WindowTarget target;
    std::unique_ptr<engine::Renderer> renderer;

    GameScreen() {
        engine::Runtime& runtime = started.test.runtime();
        const engine::Letterbox box = engine::letterboxFor(runtime.display().geometry(), kWindowWidth, kWindowHeight);
        SDL_RenderSetViewport(target.sdl, &box.viewport);
        renderer = std::make_unique<engine::Renderer>(target.sdl, box.geometry, runtime.directories().resources,
                                                      runtime.display().fonts(), target.surface);
        started.advance(2000); // past the start-up's slides
    }
    ~GameScreen() { renderer.reset(); }

    void frame() {
        started.advance(kFrameMs);
        renderer->draw(started.test.runtime().display());
        SDL_RenderFlush(target.sdl);
    }
};

void runFrames(benchmark::State& state, GameScreen& screen, const std::function<void()>& beforeFrame = {}) {
    for (int warm = 0; warm < 120; ++warm) screen.frame(); // the ray's copies of one period, texts of the numbers shown
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        screen.frame();
    }
}

void floorClear(benchmark::State& state) {
    WindowTarget target;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.sdl, 0, 0, 0, 255);
        SDL_RenderClear(target.sdl);
        SDL_RenderFlush(target.sdl);
    }
}

void idle(benchmark::State& state) {
    GameScreen screen;
    runFrames(state, screen);
}

// The same frames drawn whole, as if the target had kept nothing of the last.
void idleDrawnWhole(benchmark::State& state) {
    GameScreen screen;
    runFrames(state, screen, [&] { screen.renderer->forgetTarget(); });
}

void dropUpTo(GameScreen& screen, std::size_t count) {
    auto& view = screen.started.view();
    while (view.droppingObjects().size() < count) view.dropObject();
}

// Frames with `count` pieces falling, those gone replaced at the top.
void runPieces(benchmark::State& state, GameScreen& screen, std::size_t count) {
    runFrames(state, screen, [&] { dropUpTo(screen, count); });
    state.counters["pieces"] = static_cast<double>(screen.started.view().droppingObjects().size());
}

void fallingPieces(benchmark::State& state) {
    GameScreen screen;
    const auto count = static_cast<std::size_t>(state.range(0));
    dropUpTo(screen, count);
    runPieces(state, screen, count);
}

// The same number of pieces as a steady stream leaves them, spread over
// their fall rather than dropped at once: fallingPieces' pieces fall
// together, so what its frames cost depends on how many it runs. The frames
// of the spreading are not drawn; they cost the game little.
void fallingStream(benchmark::State& state) {
    GameScreen screen;
    const auto count = static_cast<std::size_t>(state.range(0));
    constexpr std::size_t kFallFrames = 365; // from the highest start to where a piece goes
    for (std::size_t frame = 1; frame <= kFallFrames; ++frame) {
        dropUpTo(screen, count * frame / kFallFrames);
        screen.started.advance(kFrameMs);
    }
    runPieces(state, screen, count);
}

void tapEveryFrame(benchmark::State& state) {
    GameScreen screen;
    runFrames(state, screen, [&] { screen.started.tapGiantObject(); });
}

void shopOpen(benchmark::State& state) {
    GameScreen screen;
    screen.started.tap(*screen.started.view().shopBtn());
    screen.started.advance(1000); // the slide
    runFrames(state, screen);
}

void fortyCursors(benchmark::State& state) {
    GameScreen screen;
    screen.started.buy(kCursorItem, 40);
    runFrames(state, screen);
}

BENCHMARK(floorClear)->Unit(benchmark::kMillisecond);
BENCHMARK(idle)->Unit(benchmark::kMillisecond);
BENCHMARK(idleDrawnWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(fallingPieces)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(fallingStream)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(tapEveryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(shopOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(fortyCursors)->Unit(benchmark::kMillisecond);

// Prints each frame's time as a multiple of the floor's.
class FloorReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) times_[run.benchmark_name()] = bench::cpuSecondsOf(run);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find("floorClear");
        if (floor == times_.end() || floor->second <= 0) return;
        for (const auto& [name, seconds] : times_)
            if (name != "floorClear")
                std::printf("%s: %.3f ms a frame, %.1f x the floor (%.3f ms)\n", name.c_str(), seconds * 1000,
                            seconds / floor->second, floor->second * 1000);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    FloorReporter reporter;
    return bench::runReportedTo(reporter, argc, argv);
}
