#pragma once
// The running game: one instance of every module, built in start-up order,
// each a member named after its module. Modules keep a Game& and reach one
// another through it; a test builds a fresh Game for each case.
#include "engine/runtime/Runtime.hpp"

#include <string>

namespace vorpido {

class Game {
public:
    explicit Game(engine::Runtime& runtime, std::string variant = VORPIDO_GAME);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    engine::Runtime& runtime;
    const std::string variant;

    // Modules, in start-up order. (Each issue adds its modules here.)
};

} // namespace vorpido
