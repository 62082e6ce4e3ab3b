#pragma once
// The player's social-network friends, fetched once and kept in friendTable
// with the time each was last invited.
#include "engine/core/Scheduler.hpp"
#include "game/app/models/SqliteStatement.hpp"

#include <string>
#include <vector>

namespace vorpido {

class DbModel;

class FriendModel {
public:
    FriendModel(DbModel& dbModel, engine::Scheduler& scheduler) : dbModel_(dbModel), scheduler_(scheduler) {}

    void init();
    // Each friend needs a text `id` (one without is skipped) and `first_name`
    // (stored empty when it is not text); a friend saved again starts with
    // inviteTime 0. One transaction for the whole list.
    void saveAllFriends(const std::vector<Record>& friends);
    std::vector<Record> getAllFriends();
    void setInviteTime(const std::string& id);

private:
    void createTable();

    DbModel& dbModel_;
    engine::Scheduler& scheduler_;
};

} // namespace vorpido
