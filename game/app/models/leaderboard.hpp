#pragma once
// The game-network leaderboard identifiers of a platform.
#include "game/config/keys.hpp"

#include <string>

namespace vorpido::leaderboard {

// e.g. id(keys, device.platformName, &Keys::Leaderboard::MOSTCOIN); empty
// when the platform has none.
std::string id(const Keys& keys, const std::string& platformName, std::string Keys::Leaderboard::*board);

} // namespace vorpido::leaderboard
