#include "game/app/models/settingsModel.hpp"

#include "engine/core/OutsideJson.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/config/settings.hpp"

#include <cmath>
#include <iostream>

namespace vorpido {
namespace {

// The row is outside data: a record nested too deep, not JSON, or not an
// object is set aside whole, and a member that is not finite is dropped, so
// the seed fills in for them.
Record decoded(const std::optional<Record>& row) {
    if (!row || !row->contains("settings") || !row->at("settings").is_string()) return Record::object();
    auto record = engine::parseOutsideJson(row->at("settings").get<std::string>());
    if (!record || !record->is_object()) {
        std::cerr << "settingsTable: the saved settings are unreadable; using the first-start values\n";
        return Record::object();
    }
    for (auto member = record->begin(); member != record->end();) {
        const bool finite = !member->is_number() || std::isfinite(member->get<double>());
        member = finite ? std::next(member) : record->erase(member);
    }
    return *record;
}

} // namespace

Record SettingsModel::seedRecord() const {
    return {
        {"isFacebookLogin", 0}, {"isGoogleLogin", 0},
        {"isGCLogin", 0},       {"lastPopAd", scheduler_.calendarSeconds()},
        {"suspendTime", 0},     {"countdownValue", design_.timerMultiplierInterval},
        {"isSuccessLike", 0},   {"isSuccessShare", 0},
        {"isVolumeOn", true},   {"runCount", 0},
    };
}

void SettingsModel::init() {
    record_ = load();
    dbModel_.whenReached([this] {
        // Keeps the stored record but for what changed while it was out of reach.
        Record merged = load();
        for (const auto& member : changed_) merged[member] = record_[member];
        record_ = std::move(merged);
        if (!changed_.empty()) save();
    });
}

Record SettingsModel::load() const {
    const Record seed = seedRecord();
    dbModel_.createTable(saveSchema::table("settingsTable"));
    // Seeds a new table, and repairs one whose row is missing.
    dbModel_.insertRows("settingsTable", {{{"id", 1}, {"settings", engine::jsonText(seed)}}});
    Record record = decoded(dbModel_.getRow("SELECT settings FROM settingsTable WHERE id = 1"));
    // A damaged record falls back to the seed for whatever it lacks.
    for (const auto& [member, value] : seed.items()) {
        if (!record.contains(member)) record[member] = value;
    }
    return record;
}

void SettingsModel::save() {
    dbModel_.write("UPDATE settingsTable SET settings = ?1 WHERE id = 1", {engine::jsonText(record_)});
}

void SettingsModel::setCurrentPopTime() { change("lastPopAd", scheduler_.calendarSeconds()); }

void SettingsModel::setSuspendTime() { change("suspendTime", scheduler_.calendarSeconds()); }

void SettingsModel::change(const std::string& member, const nlohmann::json& value) {
    record_[member] = value;
    changed_.insert(member);
    save();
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
