#pragma once
// The bot player of a simulation. It plays through the same commands as a
// scripted session (the tap key, advances of the virtual clock, suspend, away
// and resume), catches premium objects where they are on screen, buys in the
// shop's way, by its strategy, and tells where its food came from.
#include "engine/script/Script.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/simulate/economyRecord.hpp"

#include <functional>

namespace vorpido {
class Game;
}

namespace vorpido::simulate {

class EconomyBot {
public:
    // What one more level of an item adds to.
    enum class Gain { Production, Taps, Offline, None };

    EconomyBot(Game& game, engine::ScriptContext& session, const SimulationOptions& options);

    // Plays every day to the end (or a stop signal). `progress` hears the
    // virtual seconds done at every minute of play.
    EconomyRecord play(const std::function<void(double seconds)>& progress);

private:
    void playUntil(double playMs, const std::function<void(double seconds)>& progress);
    template <typename Action>
    void earn(IncomeSource source, Action&& action);
    void advanceTo(double ms);
    void closeFor(int64_t seconds);
    void run(const engine::ScriptAction& action);
    double playMs() const;
    double seconds() const;
    void recordRow();
    void dismissAlerts();
    void catchPremiumObjects();
    void buy();
    const std::vector<Offer>& offers(double tapYieldPerSecond);
    double tapYieldPerSecond() const;

    Game& game_;
    engine::ScriptContext& session_;
    EconomyRecord record_;
    const double tapEveryMs_;
    const double startMs_;
    double awaySeconds_ = 0;
    Income income_{};
    int64_t taps_ = 0;              // done, and the index of the next on its grid
    int64_t rowsDue_ = 0;           // index of the next row on the grid of minutes
    int64_t secondsDue_ = 0;        // index of the next look at the shop
    std::vector<ItemRecord> items_; // as the shop lists them, brought up to date by every purchase
    std::vector<Gain> gains_;       // of each of items_
    std::vector<Offer> offers_;
    engine::ScriptAction tap_, suspend_, resume_, dismiss_;
};

} // namespace vorpido::simulate
