#pragma once
// A started game whose game screen is built and on the stage, as the game
// scene leaves it, without the controller's wiring.
#include "game/app/views/gameView.hpp"
#include "tests/game/models/ModelWorld.hpp"

#include <cstdio>
#include <string>

namespace vorpido::testing {

// A colour as text, so that a failed comparison reads well.
inline std::string colorText(const engine::Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

class GameScreenWorld {
public:
    explicit GameScreenWorld(TestGameOptions options = {}) : world(std::move(options)) {
        world.startModels();
        game().runtime.display().stage().insert(view().create());
    }

    Game& game() { return world.game(); }
    GameView& view() { return game().gameView(); }
    engine::Display& display() { return game().runtime.display(); }
    void advance(double ms) { world.test.advance(ms); }
    // Exactly `count` more frames at 60 per second (a hair more time, so the last one is not lost to rounding).
    void frames(int count) { advance(count * engine::Scheduler::kFrameMs + 1e-6); }

    // A touch that begins and ends at a canvas point.
    void tap(double x, double y) {
        engine::TouchEvent touch;
        touch.x = touch.xStart = x;
        touch.y = touch.yStart = y;
        game().runtime.dispatchTouch(touch);
        touch.phase = engine::TouchPhase::Ended;
        game().runtime.dispatchTouch(touch);
    }

    ModelWorld world;
};

} // namespace vorpido::testing
