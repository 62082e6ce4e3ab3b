/*
 * Keeps a stored list of timed messages and shows each when its time comes. The constructor loads
 * the list and schedule adds to it; both call watch, which keeps one repeating check running while
 * something is pending. That check, showDue, takes out what is due, saves the rest and then shows
 * the messages.
 */
#include "engine/services/desktop/DesktopNotifications.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/ChildProcess.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Fire times are whole seconds, so one look per second is enough.
constexpr double watchPeriodMs = 1000;
} // namespace

DesktopNotifications::DesktopNotifications(Scheduler& scheduler, Trace& trace, std::filesystem::path file,
                                           Shower shower, BadgeSetter setBadge)
    : scheduler_(scheduler),
      trace_(trace),
      store_(std::move(file)),
      shower_(std::move(shower)),
      setBadge_(std::move(setBadge)),
      pending_(store_.load()) {
    // Runs before missed entries are dropped, so their ids are not reused either: stored ids 3 and
    // 7 raise nextId_ to at least 8.
    for (const auto& notification : pending_) nextId_ = std::max(nextId_, notification.id + 1);
    const int64_t now = scheduler_.calendarSeconds();
    // What fell due while the game was not running is dropped without being shown.
    const auto missed = std::erase_if(pending_, [now](const StoredNotification& n) { return n.fireAt <= now; });
    if (missed > 0) store();
    watch();
}

int DesktopNotifications::schedule(const LocalNotification& notification) {
    // Negative and non-finite delays become 0; fractions round up below, so 0.2 fires one second
    // later.
    const double delay = std::isfinite(notification.delaySeconds) ? std::max(0.0, notification.delaySeconds) : 0;
    const int id = nextId_++;
    pending_.push_back({id, scheduler_.calendarSeconds() + static_cast<int64_t>(std::ceil(delay)), notification.alert,
                        notification.customData, notification.badge});
    store();
    watch();
    return id;
}

void DesktopNotifications::cancelAll() {
    pending_.clear();
    store();
    watch_.cancel();
}

void DesktopNotifications::store() {
    // A list that cannot be written stays in memory for this run.
    store_.save(pending_);
}

void DesktopNotifications::watch() {
    if (pending_.empty() || watch_.isActive()) return;
    watch_ = scheduler_.every(watchPeriodMs, [this] { showDue(); });
}

void DesktopNotifications::showDue() {
    const int64_t now = scheduler_.calendarSeconds();
    std::vector<StoredNotification> due;
    std::erase_if(pending_, [&](const StoredNotification& n) {
        if (n.fireAt > now) return false;
        due.push_back(n);
        return true;
    });
    if (due.empty()) return;
    // Saved before anything is shown, so a restart during the loop does not find these messages
    // again.
    store();
    if (pending_.empty()) watch_.cancel();
    for (const auto& notification : due) {
        traceline::notifyShow(notification.alert).printTo(trace_);
        if (shower_) shower_(notification.alert);
        // A badge of 0 or less leaves the current badge alone.
        if (notification.badge > 0 && setBadge_) setBadge_(notification.badge);
    }
}

DesktopNotifications::Shower notifySendShower() {
    // "--" ends the options, so a message that begins with "-" stays a message.
    return [](const std::string& message) { return childProcess::launch({"notify-send", "--", message}); };
}

} // namespace engine
