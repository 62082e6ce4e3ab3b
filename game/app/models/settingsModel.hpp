#pragma once
// The player's persistent flags and counters: one JSON record in the single
// row of settingsTable, answered from memory and written whole on every change.
#include "engine/core/Scheduler.hpp"
#include "game/app/models/SqliteStatement.hpp"

#include <set>
#include <string>

namespace vorpido {

struct LevelDesign;

class DbModel;

class SettingsModel {
public:
    SettingsModel(DbModel& dbModel, engine::Scheduler& scheduler, const LevelDesign& design)
        : dbModel_(dbModel), scheduler_(scheduler), design_(design) {}

    void init();

    // A number flag is set at exactly 1. A missing member, a 0 or a JSON true reads as not set, so
    // the setter has to write 1 and not true.
    bool isFacebookLogin() const { return isNumberFlagSet("isFacebookLogin"); }
    void setFacebookLogin() { change("isFacebookLogin", 1); }
    bool isGoogleLogin() const { return isNumberFlagSet("isGoogleLogin"); }
    void setCurrentPopTime();
    void setSuspendTime();
    double getSuspendTime() const { return numberOf("suspendTime"); }
    double getCountdownValue() const { return numberOf("countdownValue"); }
    void setCountdownValue(double value) { change("countdownValue", value); }
    bool isFacebookLiked() const { return isNumberFlagSet("isFacebookLiked"); }
    void setFacebookLiked() { change("isFacebookLiked", 1); }
    bool isFacebookShared() const { return isNumberFlagSet("isFacebookShared"); }
    void setFacebookShared() { change("isFacebookShared", 1); }
    bool isVolumeOn() const { return booleanOf("isVolumeOn"); }
    // A missing or non-boolean isVolumeOn reads as false, so the toggle then stores true.
    void toggleVolume() { change("isVolumeOn", !isVolumeOn()); }
    bool isFacebookPopupLiked() const { return booleanOf("isFacebookPopupLiked"); }
    void setFacebookPopupLiked() { change("isFacebookPopupLiked", true); }
    bool isTwitterPopupPost() const { return booleanOf("isTwitterPopupPost"); }
    void setTwitterPopupPost() { change("isTwitterPopupPost", true); }
    void increaseRunCount() { change("runCount", getRunCount() + 1); }
    int getRunCount() const { return static_cast<int>(numberOf("runCount")); }

    const Record& record() const { return record_; }

private:
    Record seedRecord() const;
    Record load() const;
    void save();
    void change(const std::string& member, const nlohmann::json& value);
    bool isNumberFlagSet(const std::string& member) const;
    bool booleanOf(const std::string& member) const;
    double numberOf(const std::string& member) const;

    DbModel& dbModel_;
    engine::Scheduler& scheduler_;
    const LevelDesign& design_;
    Record record_ = Record::object();
    // Holds names alone; the values to carry over are taken from record_.
    std::set<std::string> changed_; // members set during this run
};

} // namespace vorpido
