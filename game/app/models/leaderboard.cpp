/*
 * Finds the platform's entry in GAMENETWORK and reads from it whichever leaderboard field the
 * caller's member pointer selects.
 */
#include "game/app/models/leaderboard.hpp"

namespace vorpido::leaderboard {

std::string id(const Keys& keys, const std::string& platformName, std::string Keys::Leaderboard::*board) {
    const auto found = keys.GAMENETWORK.find(platformName);
    return found == keys.GAMENETWORK.end() ? std::string() : found->second.LEADERBOARD.*board;
}

} // namespace vorpido::leaderboard
