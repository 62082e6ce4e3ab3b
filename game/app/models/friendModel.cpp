#include "game/app/models/friendModel.hpp"

#include "game/app/models/dbModel.hpp"
#include "game/app/models/rowValue.hpp"

namespace vorpido {

void FriendModel::init() {
    createTable();
    dbModel_.whenReached([this] { createTable(); });
}

void FriendModel::createTable() { dbModel_.createTable(saveSchema::table("friendTable")); }

void FriendModel::saveAllFriends(const std::vector<Record>& friends) {
    dbModel_.writeTogether([&] {
        for (const auto& person : friends) {
            // A friend without a text id could not be told apart or invited.
            const std::string id = textIn(person, "id");
            if (id.empty()) continue;
            // Both values come from the social network: bound, never spliced.
            if (!dbModel_.write("INSERT OR REPLACE INTO friendTable (id, first_name) VALUES (?1, ?2)",
                                {id, textIn(person, "first_name")}))
                return false;
        }
        return true;
    });
}

std::vector<Record> FriendModel::getAllFriends() { return dbModel_.getList("SELECT * FROM friendTable"); }

void FriendModel::setInviteTime(const std::string& id) {
    dbModel_.write("UPDATE friendTable SET inviteTime = ?1 WHERE id = ?2", {scheduler_.calendarSeconds(), id},
                   DbModel::Rows::MayBeNone);
}

} // namespace vorpido
