#pragma once
// The game's side of a scripted session's `state` line.
#include <nlohmann/json.hpp>

namespace vorpido {

class Game;

namespace sessionState {

// total, ops, opsShown, multiplierPerTap, tapMultiplier, fever, countdown,
// target, levels, overlay, morePanel, cursors, falling.
nlohmann::json of(Game& game);

} // namespace sessionState
} // namespace vorpido
