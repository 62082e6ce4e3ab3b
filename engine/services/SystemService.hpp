#pragma once
// The phone around the game: links, notifications, the status bar.
// Trace: `url URL opened|failed`, `notify schedule SECONDS MESSAGE`,
// `notify cancelAll`, `notify show MESSAGE` (one fell due), `badge N`.
#include <functional>
#include <string>

namespace engine {

struct LocalNotification {
    double delaySeconds = 0;
    std::string alert;
    std::string customData; // JSON text
    int badge = 0;          // 0 = leave the badge alone
};

class SystemService {
public:
    virtual ~SystemService() = default;
    // Opens a web address or an app link; false when nothing could open it.
    virtual bool openURL(const std::string& url) = 0;
    virtual int scheduleNotification(const LocalNotification& notification) = 0; // returns an id
    virtual void cancelAllNotifications() = 0;
    virtual int badgeNumber() const = 0;
    virtual void setBadgeNumber(int badge) = 0;
    virtual void setStatusBarHidden(bool hidden) = 0;
};

} // namespace engine
