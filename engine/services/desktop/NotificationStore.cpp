#include "engine/services/desktop/NotificationStore.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"

namespace engine {

namespace {

constexpr std::size_t largestFile = 1 << 20;

bool isEntry(const nlohmann::json& entry) {
    // A missing key gives null, which fails each type test; is_object comes first because value()
    // throws on anything else.
    return entry.is_object() && entry.value("id", nlohmann::json()).is_number_integer() &&
           entry.value("fireAt", nlohmann::json()).is_number_integer() &&
           entry.value("alert", nlohmann::json()).is_string() &&
           entry.value("customData", nlohmann::json()).is_string() &&
           entry.value("badge", nlohmann::json()).is_number_integer();
}

} // namespace

std::vector<StoredNotification> NotificationStore::load() {
    const FileRead read = readRegularFile(file_, largestFile);
    const auto parsed = read.outcome == FileRead::Outcome::Read ? parseOutsideJson(read.contents) : std::nullopt;
    std::vector<StoredNotification> notifications;
    if (read.outcome == FileRead::Outcome::Missing) return notifications;
    if (!parsed || !parsed->is_array()) {
        keepsOffFile_ = !keepUnreadableAside(file_, read.problem, "notifications");
        return notifications;
    }
    for (const auto& entry : *parsed) {
        if (!isEntry(entry)) continue;
        notifications.push_back({entry["id"].get<int>(), entry["fireAt"].get<int64_t>(),
                                 entry["alert"].get<std::string>(), entry["customData"].get<std::string>(),
                                 entry["badge"].get<int>()});
    }
    return notifications;
}

bool NotificationStore::save(const std::vector<StoredNotification>& notifications) const {
    if (keepsOffFile_) return false;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notifications)
        list.push_back(
            {{"id", n.id}, {"fireAt", n.fireAt}, {"alert", n.alert}, {"customData", n.customData}, {"badge", n.badge}});
    return writeFileAtomically(file_, list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

} // namespace engine
