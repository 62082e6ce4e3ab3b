#pragma once
// A started game whose production and Night Feeder level a test sets by
// buying, with the calendar clock and the lifecycle at hand.
#include "engine/runtime/Runtime.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "tests/game/scene/StartedGame.hpp"

namespace vorpido::testing {

// Item levels that give round figures of production per second.
struct Production {
    int spoons = 0;      // item 5, 1 per second each
    int autoFeeders = 0; // item 3, 0.1 per second each
    int nightFeeder = 0; // item 1, 5 percent of offline production each
};

class RewardWorld {
public:
    explicit RewardWorld(TestGameOptions options = {}) : started(std::move(options)) {}
    // A later run on the database an earlier run saved with saveTo.
    RewardWorld(TestGameOptions options, const std::filesystem::path& savedIn)
        : started(std::move(options),
                  [savedIn](Game& game) { copyDatabase(savedIn, game.runtime.directories().documents); }) {}

    void saveTo(const std::filesystem::path& directory) {
        copyDatabase(game().runtime.directories().documents, directory);
    }

    Game& game() { return started.game(); }
    void produce(const Production& production) {
        started.buy(5, production.spoons);
        started.buy(3, production.autoFeeders);
        started.buy(1, production.nightFeeder);
    }
    void suspend() { started.test.dispatch(engine::SystemEventType::ApplicationSuspend); }
    void resume() { started.test.dispatch(engine::SystemEventType::ApplicationResume); }
    void away(int64_t seconds) { started.test.runtime().scheduler().moveCalendar(seconds); }
    double total() { return game().objectModel().getTotalObjectCount(); }
    engine::Alerts& alerts() { return started.test.runtime().alerts(); }

    StartedGame started;

private:
    static void copyDatabase(const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const char* file : {"data.db", "data.db-wal"})
            if (std::filesystem::exists(from / file))
                std::filesystem::copy_file(from / file, to / file, std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace vorpido::testing
