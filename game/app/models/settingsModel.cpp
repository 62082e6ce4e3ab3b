#include "game/app/models/settingsModel.hpp"

#include "game/app/models/dbModel.hpp"

namespace vorpido {
namespace {

const ColumnList kColumns = {{"id", "INTEGER PRIMARY KEY"}, {"settings", "TEXT"}};

Record decoded(const std::optional<Record>& row) {
    if (!row || !row->contains("settings") || !row->at("settings").is_string()) return Record::object();
    Record record = Record::parse(row->at("settings").get<std::string>(), nullptr, false);
    return record.is_object() ? record : Record::object();
}

} // namespace

Record SettingsModel::seedRecord() const {
    return {
        {"isFacebookLogin", 0},
        {"isGoogleLogin", 0},
        {"isGCLogin", 0},
        {"lastPopAd", scheduler_.calendarSeconds()},
        {"suspendTime", 0},
        {"countdownValue", design_.timerMultiplierInterval},
        {"isSuccessLike", 0},
        {"isSuccessShare", 0},
        {"isVolumeOn", true},
        {"runCount", 0},
    };
}

void SettingsModel::init() {
    const Record seed = seedRecord();
    dbModel_.createTable("settingsTable", kColumns);
    // Seeds a new table, and repairs one whose row is missing.
    dbModel_.insertRows("settingsTable", {{{"id", 1}, {"settings", seed.dump()}}});
    record_ = decoded(dbModel_.getRow("SELECT settings FROM settingsTable WHERE id = 1"));
    // A damaged record falls back to the seed for whatever it lacks.
    for (const auto& [member, value] : seed.items()) {
        if (!record_.contains(member)) record_[member] = value;
    }
}

void SettingsModel::setCurrentPopTime() { change("lastPopAd", scheduler_.calendarSeconds()); }

void SettingsModel::setSuspendTime() { change("suspendTime", scheduler_.calendarSeconds()); }

void SettingsModel::change(const std::string& member, const nlohmann::json& value) {
    record_[member] = value;
    dbModel_.db.execute("UPDATE settingsTable SET settings = ?1 WHERE id = 1", {record_.dump()});
}

bool SettingsModel::isNumberFlagSet(const std::string& member) const {
    const auto found = record_.find(member);
    return found != record_.end() && found->is_number() && found->get<double>() == 1;
}

bool SettingsModel::booleanOf(const std::string& member) const {
    const auto found = record_.find(member);
    return found != record_.end() && found->is_boolean() && found->get<bool>();
}

double SettingsModel::numberOf(const std::string& member) const {
    const auto found = record_.find(member);
    return found != record_.end() && found->is_number() ? found->get<double>() : 0;
}

} // namespace vorpido
