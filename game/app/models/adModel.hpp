#pragma once
// The maker's other games whose installation is rewarded, copied once into
// adTable, each remembering whether the player took it up.
#include "game/app/models/SqliteStatement.hpp"

#include <vector>

namespace vorpido {

class Game;

class AdModel {
public:
    explicit AdModel(Game& game) : game(game) {}

    void init();
    // Offers not taken up yet, by ascending id; `installed` reads as a boolean.
    std::vector<Record> getAllNewAds();
    void setAdInstalled(int id);

private:
    Game& game;
};

} // namespace vorpido
