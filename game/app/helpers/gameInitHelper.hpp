#pragma once
// The start-up sequence: services, texts, the database and the models in a
// fixed order, the back-key rule and the application-lifecycle rules, then
// the game scene. A step that fails is told to the player once, the saved
// game is kept as it is for the rest of the run, and the game plays on.
#include "engine/core/Subscription.hpp"
#include "engine/runtime/Runtime.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vorpido {

class Game;

class GameInitHelper {
public:
    explicit GameInitHelper(Game& game);
    GameInitHelper(const GameInitHelper&) = delete;
    GameInitHelper& operator=(const GameInitHelper&) = delete;

    // Called once, at launch.
    void init();

    // Calendar seconds of the last suspend of this process; 0 before the first.
    int64_t lastSuspendTime() const { return lastSuspendTime_; }

private:
    // Each step writes its name to the debug log before it runs.
    void step(const std::string& name, const std::function<void()>& run);
    void startUsageAnalytics();
    void startGameAnalytics();
    bool onSystemEvent(const engine::SystemEvent& event);
    void onStart();
    void onResume();
    std::string launchAdNetwork();
    void askByRunCount();

    Game& game_;
    int64_t lastSuspendTime_ = 0;
    bool failed_ = false;
    engine::Subscription backKeyListener_, systemListener_;
    // Gone with the game, so work it posted and left undone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vorpido
