// The economy report's bot: 48 virtual hours of greedy play at 5 taps a
// second. BM_SimulateGreedyDays plays them on the game's models in an
// undrawn session, as the report's program does, and tells what a frame of
// it costs; BM_SimulateCommand times `vorpido --simulate 48` itself, report
// included. The figure to hold is 5 s of wall time.
#include "engine/script/Script.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/simulate/economyBot.hpp"
#include "tests/game/TestGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace {

using vorpido::testing::TestGame;

constexpr double kHours = 48;
constexpr double kTargetWallSeconds = 5;
constexpr double kFramesPerHour = 60 * 60 * 60;

void BM_SimulateGreedyDays(benchmark::State& state) {
    double wallSeconds = 0;
    std::size_t purchases = 0;
    for (auto _ : state) {
        TestGame test({.drawn = false});
        test.game().gameInitHelper().init();
        test.dispatch(engine::SystemEventType::ApplicationStart);
        std::ostringstream stateLines;
        engine::ScriptContext session{test.runtime(), {}, stateLines};
        vorpido::simulate::SimulationOptions options;
        options.hours = kHours;
        vorpido::simulate::EconomyBot bot(test.game(), session, options);
        const auto start = std::chrono::steady_clock::now();
        const auto record = bot.play({});
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        purchases = record.purchases.size();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_seconds"] = wallSeconds / runs;
    state.counters["target_wall_seconds"] = kTargetWallSeconds;
    state.counters["game_hours_per_wall_second"] = kHours * runs / wallSeconds;
    // Everything a frame of play costs, its share of the taps and purchases included.
    state.counters["ns_per_frame"] = 1e9 * wallSeconds / runs / (kHours * kFramesPerHour);
    state.counters["levels_bought"] = static_cast<double>(purchases);
}

void BM_SimulateCommand(benchmark::State& state) {
    const std::string command = std::string(VORPIDO_GAME_BINARY) + " --simulate 48 --report " +
                                VORPIDO_BENCH_DIR "/simulate-report >/dev/null 2>&1";
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("vorpido --simulate 48 failed");
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["wall_seconds"] = wallSeconds / static_cast<double>(state.iterations());
    state.counters["target_wall_seconds"] = kTargetWallSeconds;
}

BENCHMARK(BM_SimulateGreedyDays)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SimulateCommand)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
