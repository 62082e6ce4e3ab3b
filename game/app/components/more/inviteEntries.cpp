/*
 * Turns loosely typed JSON lists into the entries of the invitation page. Both list readers share
 * the small field readers, which answer an unusable id or score with an empty value, so one bad
 * field does not cost the whole list.
 */
#include "game/app/components/more/inviteEntries.hpp"

#include "game/app/models/rowValue.hpp"
#include "game/support/format.hpp"

#include <cmath>

namespace vorpido {
namespace {

constexpr std::size_t kLongestName = 60; // characters; a row has room for far fewer

// The first `count` characters of UTF-8 `text`, never cutting one in two.
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Only a byte that starts a character is counted. For "aéb" and a count of 2, the bytes of
        // "é" count once, the loop stops at "b" with `end` at 3, and "aé" is returned.
        if (startsCharacter && characters++ == count) break;
    }
    return text.substr(0, end);
}

std::string nameIn(const nlohmann::json& record, const char* field) {
    return firstCharacters(textIn(record, field), kLongestName);
}

// Ids are text, but a number is taken as the digits it stands for.
std::string idIn(const nlohmann::json& record) {
    const auto found = record.find("id");
    if (found == record.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return format::numberText(found->get<double>());
    // Fractions, booleans, null and nested values give no id.
    return {};
}

std::optional<double> scoreIn(const nlohmann::json& entry) {
    const auto found = entry.find("score");
    if (found == entry.end() || !found->is_number()) return std::nullopt;
    const double score = found->get<double>();
    // A score of 0 is still a score; only a missing, non-numeric or non-finite one becomes empty.
    return std::isfinite(score) ? std::optional(score) : std::nullopt;
}

} // namespace

std::vector<ScoreEntry> scoreEntriesFrom(const nlohmann::json& list) {
    std::vector<ScoreEntry> entries;
    if (!list.is_array()) return entries;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        ScoreEntry score;
        score.score = scoreIn(entry);
        // Without a user record the entry still becomes a row, with no name and the placeholder
        // picture.
        if (const auto user = entry.find("user"); user != entry.end() && user->is_object()) {
            score.userId = idIn(*user);
            score.name = nameIn(*user, "name");
        }
        entries.push_back(std::move(score));
    }
    return entries;
}

std::vector<FriendEntry> friendEntriesFrom(const nlohmann::json& list) {
    std::vector<FriendEntry> entries;
    if (!list.is_array()) return entries;
    for (const auto& record : list) {
        if (!record.is_object()) continue;
        FriendEntry person;
        person.id = idIn(record);
        if (person.id.empty()) continue;
        person.firstName = nameIn(record, "first_name");
        person.remainTime = numberIn(record, "remainTime");
        // A remaining time of exactly 0 means the friend can be ticked again.
        person.isInvited = person.remainTime > 0;
        entries.push_back(std::move(person));
    }
    return entries;
}

} // namespace vorpido
