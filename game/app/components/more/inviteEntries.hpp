#pragma once
// What the invitation page lists, read from the social network's answers.
// Those answers come from outside: an entry that cannot be a row is left out,
// and a missing or odd field leaves its part of the row empty.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vorpido {

struct ScoreEntry {
    std::string userId; // empty: no picture
    std::string name;
    std::optional<double> score; // ten times the production per second
};

struct FriendEntry {
    std::string id;
    std::string firstName;
    double remainTime = 0; // seconds until the friend may be invited again
    bool isSelected = false;
    bool isInvited = false; // cannot be ticked: invited less than a cool-down ago
};

// Entries that are not records are left out.
std::vector<ScoreEntry> scoreEntriesFrom(const nlohmann::json& list);
// Records without an id could never be invited, so they are left out too.
// A friend still cooling down comes marked as invited.
std::vector<FriendEntry> friendEntriesFrom(const nlohmann::json& list);

} // namespace vorpido
