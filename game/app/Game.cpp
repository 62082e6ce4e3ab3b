#include "game/app/Game.hpp"

namespace vorpido {

Game::Game(engine::Runtime& runtime, std::string variant)
    : runtime(runtime), variant(std::move(variant)) {}

Game::~Game() = default;

} // namespace vorpido
