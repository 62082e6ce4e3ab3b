#pragma once
// Local notifications on a desktop: kept in the documents directory across
// runs, and one that falls due while the game runs is shown through the
// desktop's notification service (when the game was given one) and traced
// `notify show MESSAGE`; its badge number, when it has one, then becomes the
// badge. One that fell due while the game was not running is dropped at the
// next launch: the player is back already.
#include "engine/core/Scheduler.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/services/desktop/NotificationStore.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class DesktopNotifications {
public:
    // Shows one message on the desktop; false when there was no one to show it.
    using Shower = std::function<bool(const std::string& message)>;
    using BadgeSetter = std::function<void(int badge)>;

    DesktopNotifications(Scheduler& scheduler, Trace& trace, std::filesystem::path file, Shower shower,
                         BadgeSetter setBadge);
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    int schedule(const LocalNotification& notification); // returns its id
    void cancelAll();
    const std::vector<StoredNotification>& pending() const { return pending_; }

private:
    void store();
    void watch();
    void showDue();

    Scheduler& scheduler_;
    Trace& trace_;
    NotificationStore store_;
    Shower shower_;
    BadgeSetter setBadge_;
    std::vector<StoredNotification> pending_;
    int nextId_ = 1;
    Subscription watch_;
};

// Shows messages with notify-send, started with an argument vector (never a
// shell); false when it is not installed.
DesktopNotifications::Shower notifySendShower();

} // namespace engine
