#pragma once
// Rewards outside the shop: the offline production claimed on every start
// and resume, the notification that calls the player back, the install-offer
// alert every popAdInterval seconds, and the reward formulas other screens
// show and grant. Every reward grows with the ops and has a floor.
#include "engine/core/Scheduler.hpp"

#include <cstdint>
#include <optional>

namespace engine {
class Runtime;
}

namespace vorpido {

struct LevelDesign;

class AdHelper;
class AdLink;
class I18n;
class ItemModel;
class ObjectModel;
class SettingsModel;

class RewardHelper {
public:
    RewardHelper(engine::Runtime& runtime, const LevelDesign& levelDesign, ObjectModel& objectModel,
                 ItemModel& itemModel, SettingsModel& settingsModel, I18n& i18n, AdHelper& adHelper);
    RewardHelper(const RewardHelper&) = delete;
    RewardHelper& operator=(const RewardHelper&) = delete;

    // Offline production: this percent of the ops per level of item 1, for at
    // most this long an absence.
    static constexpr double kOfflinePercentPerLevel = 5;
    static constexpr int64_t kOfflineCapSeconds = 720;

    void claimOfflineReward();
    void setOfflineNotification();
    // The install-offer cycle, once per run: it ends when no ad link comes or
    // the alert is dismissed without a button.
    void startAlertReward();

    double getFacebookAcceptedReward() const;
    double getAdRewardValue(double base) const;
    double getMaximumReward(double base, double multiplier) const;
    void showNativeReward(double amount);

    // Seconds until the next install offer is asked for.
    double firstAlertWait() const;

private:
    void waitForAlert(double seconds);
    void askForAdLink();
    void showInstallAlert(const AdLink& adLink);
    double opsOrNothing() const;

    engine::Runtime& runtime_;
    const LevelDesign& levelDesign_;
    ObjectModel& objectModel_;
    ItemModel& itemModel_;
    SettingsModel& settingsModel_;
    I18n& i18n_;
    AdHelper& adHelper_;
    engine::Subscription alertTimer_, rewardTimer_;
};

} // namespace vorpido
