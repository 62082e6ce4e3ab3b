// The economy report's bot: 48 virtual hours of greedy play at 5 taps a
// second, headless, as `vorpido --simulate 48` plays them. The figure to
// hold is under 60 s of wall time; game_hours_per_wall_second compares with
// the scripted hour of play_hour.
#include "engine/script/Script.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/simulate/economyBot.hpp"
#include "tests/game/TestGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

using vorpido::testing::TestGame;

constexpr double kHours = 48;
constexpr double kTargetWallSeconds = 60;

void BM_SimulateGreedyDays(benchmark::State& state) {
    double wallSeconds = 0;
    std::size_t purchases = 0;
    for (auto _ : state) {
        TestGame test;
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
    state.counters["levels_bought"] = static_cast<double>(purchases);
}

BENCHMARK(BM_SimulateGreedyDays)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
