/*
 * Logs system calls and keeps their effects in memory for a test to read afterwards.
 */
#include "engine/services/fake/FakeSystem.hpp"

namespace engine::fake {

bool FakeSystem::openURL(const std::string& url) {
    const bool opened = canOpen(url);
    // Refused links are logged too, with the outcome in the line.
    record(traceline::url(url, opened));
    return opened;
}

int FakeSystem::scheduleNotification(const LocalNotification& notification) {
    record(traceline::notifySchedule(notification));
    notifications[nextId_] = notification;
    // Cancelling does not reset the counter, so a new notification does not take the id of a
    // cancelled one.
    return nextId_++;
}

void FakeSystem::cancelAllNotifications() {
    record(traceline::notifyCancelAll());
    notifications.clear();
}

void FakeSystem::setBadgeNumber(int badge) {
    record(traceline::badge(badge));
    badge_ = badge;
}

void FakeSystem::setStatusBarHidden(bool hidden) {
    record(traceline::statusBar(hidden));
    statusBarHidden = hidden;
}

} // namespace engine::fake
