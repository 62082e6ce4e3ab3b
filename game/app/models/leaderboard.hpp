#pragma once
// The game-network leaderboard identifiers of this platform.
#include "game/config/keys.hpp"

#include <string>

namespace vorpido {
class Game;
}

namespace vorpido::leaderboard {

// e.g. id(game, &Keys::Leaderboard::MOSTCOIN); empty when the platform has none.
std::string id(const Game& game, std::string Keys::Leaderboard::*board);

} // namespace vorpido::leaderboard
