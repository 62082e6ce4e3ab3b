#pragma once
// The side panel behind the game screen. For now a plain light panel; its
// head, volume switch and lists come later.
#include "engine/display/Group.hpp"

namespace vorpido {

class Game;

class More {
public:
    explicit More(Game& game);

    // Builds the panel once and returns its group.
    engine::GroupPtr init();
    // Called each time the panel opens.
    void refresh();

    engine::GroupPtr group;
    double originalX = 0;

private:
    Game& game_;
};

} // namespace vorpido
