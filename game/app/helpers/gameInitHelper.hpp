#pragma once
// The start-up sequence: services, texts, the database and the models in a
// fixed order, the back-key rule and the application-lifecycle rules, then
// the game scene.
#include "engine/core/Subscription.hpp"
#include "engine/runtime/Runtime.hpp"

#include <cstdint>

namespace vorpido {

class Game;

class GameInitHelper {
public:
    explicit GameInitHelper(Game& game);
    GameInitHelper(const GameInitHelper&) = delete;
    GameInitHelper& operator=(const GameInitHelper&) = delete;

    // Called once, at launch.
    void init();

    int64_t lastSuspendTime() const { return lastSuspendTime_; }

private:
    void startAnalytics();
    bool onSystemEvent(const engine::SystemEvent& event);
    void onResume();

    Game& game_;
    int64_t lastSuspendTime_ = 0;
    engine::Subscription backKeyListener_, systemListener_;
};

} // namespace vorpido
