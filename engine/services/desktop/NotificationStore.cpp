/*
 * Turns the notifications into a JSON array and back, holding nothing between calls but the path.
 * load gives up quietly on a file it cannot use, while save returns false on failure. The keys and
 * types that save writes must match those isEntry accepts, or load would skip the entries.
 */
#include "engine/services/desktop/NotificationStore.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::uintmax_t largestFile = 1 << 20;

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

std::vector<StoredNotification> NotificationStore::load() const {
    std::error_code error;
    // A failing file_size returns the largest uintmax_t, so it is refused here as too big.
    if (!std::filesystem::is_regular_file(file_, error) || std::filesystem::file_size(file_, error) > largestFile ||
        error)
        return {};
    std::ifstream in(file_);
    // With exceptions off, bad JSON comes back as a discarded value.
    const auto parsed = nlohmann::json::parse(in, nullptr, false);
    std::vector<StoredNotification> notifications;
    if (parsed.is_discarded() || !parsed.is_array()) return notifications;
    for (const auto& entry : parsed) {
        if (!isEntry(entry)) continue;
        notifications.push_back({entry["id"].get<int>(), entry["fireAt"].get<int64_t>(),
                                 entry["alert"].get<std::string>(), entry["customData"].get<std::string>(),
                                 entry["badge"].get<int>()});
    }
    return notifications;
}

bool NotificationStore::save(const std::vector<StoredNotification>& notifications) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notifications)
        list.push_back(
            {{"id", n.id}, {"fireAt", n.fireAt}, {"alert", n.alert}, {"customData", n.customData}, {"badge", n.badge}});
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        // Bytes that are not UTF-8 are replaced, as dump would otherwise throw.
        out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Brings a failed write, such as on a full disk, to light before the rename can replace
        // the old list.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    return !error;
}

} // namespace engine
