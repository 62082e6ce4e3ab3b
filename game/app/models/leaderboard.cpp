#include "game/app/models/leaderboard.hpp"

#include "game/app/Game.hpp"

namespace vorpido::leaderboard {

std::string id(const Game& game, std::string Keys::Leaderboard::*board) {
    const auto found = game.keys.GAMENETWORK.find(game.device.platformName);
    return found == game.keys.GAMENETWORK.end() ? std::string() : found->second.LEADERBOARD.*board;
}

} // namespace vorpido::leaderboard
