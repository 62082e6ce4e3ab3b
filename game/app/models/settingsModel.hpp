#pragma once
// The player's persistent flags and counters: one JSON record in the single
// row of settingsTable, answered from memory and written whole on every change.
#include "game/app/models/SqliteStatement.hpp"

#include <string>

namespace vorpido {

class Game;

class SettingsModel {
public:
    explicit SettingsModel(Game& game) : game(game) {}

    void init();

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
    void change(const std::string& member, const nlohmann::json& value);
    bool isNumberFlagSet(const std::string& member) const;
    bool booleanOf(const std::string& member) const;
    double numberOf(const std::string& member) const;

    Game& game;
    Record record_ = Record::object();
};

} // namespace vorpido
