#pragma once
// The player's social-network friends, fetched once and kept in friendTable
// with the time each was last invited.
#include "game/app/models/SqliteStatement.hpp"

#include <string>
#include <vector>

namespace vorpido {

class Game;

class FriendModel {
public:
    explicit FriendModel(Game& game) : game(game) {}

    void init();
    // Each friend needs a text `id` (one without is skipped) and `first_name`
    // (stored empty when it is not text); a friend saved again starts with
    // inviteTime 0. One transaction for the whole list.
    void saveAllFriends(const std::vector<Record>& friends);
    std::vector<Record> getAllFriends();
    void setInviteTime(const std::string& id);

private:
    Game& game;
};

} // namespace vorpido
