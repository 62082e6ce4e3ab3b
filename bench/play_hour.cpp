// One hour of play on the virtual clock, headless: three taps a second, a few
// production items owned, premium objects dropping and caught as they come.
// Reports frames per second of wall time and the cost of one frame.
#include "game/app/controllers/gameController.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/views/gameView.hpp"
#include "tests/game/TestGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using vorpido::testing::TestGame;

constexpr double kHourMs = 3600 * 1000;
constexpr double kTapEveryMs = 1000.0 / 3;
// The frame total is worked out from the hour's length, not counted during play.
constexpr double kFramesPerHour = kHourMs / engine::Scheduler::kFrameMs;

void ownProduction(vorpido::Game& game) {
    for (const auto& [id, levels] : {std::pair{3, 10}, std::pair{4, 10}, std::pair{5, 5}, std::pair{6, 3}}) {
        for (int i = 0; i < levels; ++i) {
            auto item = game.itemModel().getItem(id);
            // Crediting the price just before each level lets the set-up own production without
            // earning it first. The item is fetched again on each pass, so the price read is its
            // current one.
            game.objectModel().addObjectCount(item->price);
            game.itemModel().levelUpItem(*item);
        }
    }
}

void catchPremiumObjects(vorpido::GameView& view) {
    for (const auto& object : view.droppingObjects()) {
        // An object whose y is still negative is passed over, and can be caught on a later pass
        // once it has come down.
        if (!object->isPremium || object->isRemoved() || object->y < 0) continue;
        engine::TouchEvent touch;
        touch.target = object.get();
        object->touchHandler(touch);
    }
}

// The counters time the tapping loop alone. Building the game and buying its items come before
// `start`, though the library's own time for the iteration includes them.
void BM_PlayOneHour(benchmark::State& state) {
    double wallSeconds = 0;
    for (auto _ : state) {
        TestGame test;
        vorpido::Game& game = test.game();
        game.gameInitHelper().init();
        test.dispatch(engine::SystemEventType::ApplicationStart);
        ownProduction(game);
        const auto start = std::chrono::steady_clock::now();
        // 3,600,000 ms in steps of 333.3 ms make about 10,800 taps, each followed by a third of a
        // second of virtual time.
        for (double played = 0; played < kHourMs; played += kTapEveryMs) {
            game.gameController().tapGiantObject();
            catchPremiumObjects(game.gameView());
            test.advance(kTapEveryMs);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(game.objectModel().getTotalObjectCount());
    }
    const double frames = kFramesPerHour * static_cast<double>(state.iterations());
    state.counters["frames_per_wall_second"] = frames / wallSeconds;
    state.counters["us_per_frame"] = wallSeconds * 1e6 / frames;
    state.counters["game_hours_per_wall_second"] = static_cast<double>(state.iterations()) / wallSeconds;
}

BENCHMARK(BM_PlayOneHour)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
