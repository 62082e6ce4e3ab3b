#pragma once
// SystemService on a desktop: links go to the desktop's opener, local
// notifications are kept in a file and shown when they fall due while the
// game runs (DesktopNotifications), and the badge is a number.
#include "engine/core/Trace.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/services/desktop/DesktopNotifications.hpp"
#include "engine/services/desktop/UrlOpener.hpp"

#include <memory>
#include <string>

namespace engine {

class DesktopSystem : public SystemService {
public:
    // Notifications are kept in `notificationsFile` and shown by `shower`.
    DesktopSystem(std::unique_ptr<UrlOpener> opener, Trace& trace, Scheduler& scheduler,
                  std::filesystem::path notificationsFile, DesktopNotifications::Shower shower);

    // Only web addresses and the app-link schemes of phone stores and apps
    // are opened; anything else (file:, javascript:, ...) is refused.
    bool openURL(const std::string& url) override;
    int scheduleNotification(const LocalNotification& notification) override;
    void cancelAllNotifications() override;
    int badgeNumber() const override { return badge_; }
    void setBadgeNumber(int badge) override;
    void setStatusBarHidden(bool hidden) override;

    const std::vector<StoredNotification>& notifications() const { return notifications_.pending(); }

    // The lower-case scheme of `url`, or empty when it has none.
    static std::string schemeOf(const std::string& url);

private:
    bool mayOpen(const std::string& url);

    std::unique_ptr<UrlOpener> opener_;
    Trace& trace_;
    int badge_ = 0;
    DesktopNotifications notifications_;
};

} // namespace engine
