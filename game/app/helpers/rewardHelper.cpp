#include "game/app/helpers/rewardHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

namespace vorpido {
namespace {

// Eleven hours after the call that schedules it.
constexpr double kNotificationDelaySeconds = 39600;
// Ops count per second in claimOfflineReward, so this factor is worth half an hour of production.
constexpr double kInstallRewardPerOps = 1800;
constexpr double kRewardFloor = 2000;
constexpr double kInstallRewardDelayMs = 2000;

// v, or `base` when v is less (or not a number at all).
double atLeast(double base, double v) { return v >= base ? v : base; }

} // namespace

RewardHelper::RewardHelper(engine::Runtime& runtime, const LevelDesign& levelDesign, ObjectModel& objectModel,
                           ItemModel& itemModel, SettingsModel& settingsModel, I18n& i18n, AdHelper& adHelper)
    : runtime_(runtime),
      levelDesign_(levelDesign),
      objectModel_(objectModel),
      itemModel_(itemModel),
      settingsModel_(settingsModel),
      i18n_(i18n),
      adHelper_(adHelper) {}

// Ops from a hand-edited save may be negative or not a number: then none.
double RewardHelper::opsOrNothing() const {
    // Infinity is turned into 0 here as well.
    const double ops = itemModel_.getOpsEffect();
    return std::isfinite(ops) && ops > 0 ? ops : 0;
}

void RewardHelper::claimOfflineReward() {
    const double suspended = settingsModel_.getSuspendTime();
    // Written as a negated test so that NaN also stops here, along with zero and negative times.
    if (!(suspended > 0)) return;
    const double now = static_cast<double>(runtime_.scheduler().calendarSeconds());
    // A clock set back, or a suspend time from the future, claims nothing.
    const double elapsed = std::min(now - suspended, static_cast<double>(kOfflineCapSeconds));
    // With an effect of 2 the share is 10 percent. At 10 ops, an hour away is cut to 720 seconds
    // and pays 720 * 10 * 10 / 100 = 720.
    const double percent = itemModel_.getOfflineEffect() * kOfflinePercentPerLevel;
    if (!(elapsed > 0) || !(percent > 0)) return;
    const double reward = elapsed * opsOrNothing() * percent / 100;
    // Finite factors can still multiply to infinity, which would spoil the total for good, so the
    // product is tested too.
    if (reward > 0 && std::isfinite(reward)) objectModel_.addObjectCount(reward, true);
}

void RewardHelper::setOfflineNotification() {
    if (opsOrNothing() <= 0) return;
    engine::SystemService& system = *runtime_.services().system;
    // Earlier notifications go first, so repeated calls do not pile up reminders.
    system.cancelAllNotifications();
    engine::LocalNotification notification;
    notification.delaySeconds = kNotificationDelaySeconds;
    notification.alert = i18n_.t("offlineprodisending");
    notification.customData = R"({"msg":"Alarm"})";
    // The badge is fixed now, as one more than the current number, not when the notification is
    // delivered.
    if (runtime_.device().platformName == "iPhone OS") notification.badge = system.badgeNumber() + 1;
    system.scheduleNotification(notification);
}

double RewardHelper::firstAlertWait() const {
    const auto interval = static_cast<int64_t>(levelDesign_.popAdInterval);
    // Guards the remainder below against division by zero; 0 means asking at once.
    if (interval <= 0) return 0;
    const int64_t sinceSuspend =
        runtime_.scheduler().calendarSeconds() - static_cast<int64_t>(settingsModel_.getSuspendTime());
    // A suspend time ahead of the clock still gives a wait of 1 to interval seconds.
    const int64_t intoPeriod = ((sinceSuspend % interval) + interval) % interval;
    // With an interval of 300 and 650 seconds since the suspend, 50 are into the period and 250
    // remain. An exact multiple gives the full 300. At -50, the C++ remainder stays negative, so
    // adding the interval makes it 250 and the wait 50.
    return static_cast<double>(interval - intoPeriod);
}

void RewardHelper::startAlertReward() { waitForAlert(firstAlertWait()); }

void RewardHelper::waitForAlert(double seconds) {
    // Callers think in seconds, the scheduler in milliseconds.
    alertTimer_ = runtime_.scheduler().after(seconds * 1000, [this] { askForAdLink(); });
}

void RewardHelper::askForAdLink() {
    adHelper_.getAdLink("revmob", [this](const AdLinkRecord& record) { showInstallAlert(record.adLink); });
}

void RewardHelper::showInstallAlert(const AdLink& adLink) {
    std::cerr << "got ad callback\n";
    const double reward = getFacebookAcceptedReward(); // installs pay as accepted invitations do
    runtime_.alerts().show(i18n_.t("wantmoreobject"), i18n_.t("installgetreward", format::countText(reward)),
                           {i18n_.t("rewardnotext"), i18n_.t("rewardyestext")},
                           [this, adLink, reward](const engine::AlertResult& answer) {
                               if (answer.cancelled) return; // the cycle ends for this run
                               if (answer.index == 2) {
                                   adLink.open();
                                   rewardTimer_ = runtime_.scheduler().after(kInstallRewardDelayMs, [this, reward] {
                                       objectModel_.addObjectCount(reward, true);
                                   });
                               }
                               waitForAlert(levelDesign_.popAdInterval);
                               settingsModel_.setCurrentPopTime();
                           });
}

double RewardHelper::getFacebookAcceptedReward() const {
    // At 1 ops the product is 1800 and the floor of 2000 applies; at 10 ops it is 18000.
    return atLeast(kRewardFloor, opsOrNothing() * kInstallRewardPerOps);
}

double RewardHelper::getAdRewardValue(double base) const {
    return atLeast(base, opsOrNothing() * levelDesign_.adRewardMultiplier);
}

double RewardHelper::getMaximumReward(double base, double multiplier) const {
    // The base is the floor, and it also wins when the product is not a number.
    return atLeast(base, opsOrNothing() * multiplier);
}

void RewardHelper::showNativeReward(double amount) {
    runtime_.alerts().show(i18n_.t("getrewardnativetitle"), i18n_.t("getrewardnativebody", format::countText(amount)),
                           {"OK!"});
}

} // namespace vorpido
