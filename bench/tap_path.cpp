// One tap's path through the models (the ledger with its combo rule and the
// statistics), against the 5-second save it replaces, and a real tap on the
// started game: the touch, the models, the falling piece, the total's text
// and the rising text. The tap paths must issue no SQL statement at all; the
// runs stop with an error if they do.
#include "game/app/models/dbModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/support/I18n.hpp"
#include "tests/game/TestGame.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <benchmark/benchmark.h>

namespace {

using vorpido::testing::TestGame;

void startModels(vorpido::Game& game) {
    game.i18n().setTranslationFile(game.variantModules().translationModule);
    game.i18n().setLanguage("en");
    game.dbModel().init("data.db");
    game.objectModel().init();
    game.itemModel().init();
    game.settingsModel().init();
    game.statisticModel().init();
}

void BM_TapThroughModels(benchmark::State& state) {
    TestGame world;
    auto& game = world.game();
    startModels(game);
    game.objectModel().setDisplay({.totalChanged = [](double total) { benchmark::DoNotOptimize(total); },
                                   .risingText = {}}); // no view: models alone
    const auto statementsBefore = game.dbModel().statementCount();
    std::int64_t taps = 0;
    for (auto _ : state) {
        const double yield = game.objectModel().getMultiplierPerTap(false) * game.itemModel().getMultiplierEffect();
        game.objectModel().addObjectCount(yield, false, true);
        game.statisticModel().addNumber("fingerClick", 1);
        game.statisticModel().addNumber("fingerProd", yield);
        if (++taps % 1024 == 0) {
            // What the frames between taps do: close windows, drop replaced decay timers.
            state.PauseTiming();
            game.objectModel().getAndResetOps();
            game.runtime.scheduler().runTimersUntil(game.runtime.scheduler().nowMs());
            state.ResumeTiming();
        }
    }
    const auto statements = game.dbModel().statementCount() - statementsBefore;
    state.counters["statements"] = static_cast<double>(statements);
    if (statements != 0) state.SkipWithError("a tap issued SQL statements");
}
BENCHMARK(BM_TapThroughModels);

// With an argument of 1 each tap is followed by what drawing its own frame
// measures (the total's label fits itself when next drawn): the cost of a
// tap in a window that draws between every two taps.
void BM_RealTap(benchmark::State& state) {
    vorpido::testing::StartedGame started;
    started.advance(2000); // past the start-up's slides
    const bool drawnEachTap = state.range(0) != 0;
    const engine::Text& total = *started.view().gameView()->totalObjectText;
    const auto& db = started.game().dbModel();
    engine::Alerts& alerts = started.game().runtime.alerts();
    std::uint64_t statements = 0, burstStart = db.statementCount();
    std::int64_t taps = 0;
    for (auto _ : state) {
        started.tapGiantObject();
        if (drawnEachTap) benchmark::DoNotOptimize(total.contentWidth());
        if (++taps % 20 == 0) {
            // A second of play between bursts of taps: pieces fall, rising texts go, saves run,
            // and a prompt that came up is answered, as the player would before tapping on.
            state.PauseTiming();
            statements += db.statementCount() - burstStart;
            started.advance(1000);
            while (alerts.isShowing()) alerts.dismiss();
            burstStart = db.statementCount();
            state.ResumeTiming();
        }
    }
    statements += db.statementCount() - burstStart;
    state.counters["statements"] = static_cast<double>(statements);
    if (statements != 0) state.SkipWithError("a tap issued SQL statements");
}
BENCHMARK(BM_RealTap)->ArgName("drawnEachTap")->Arg(0)->Arg(1);

// Baseline: the ledger's and the statistics' periodic save.
void BM_PeriodicSave(benchmark::State& state) {
    TestGame world;
    auto& game = world.game();
    startModels(game);
    for (auto _ : state) {
        game.objectModel().addObjectCount(1);
        game.objectModel().saveObjectCount();
        game.objectModel().refreshObjectCount();
        game.statisticModel().save();
    }
}
BENCHMARK(BM_PeriodicSave);

} // namespace

BENCHMARK_MAIN();
