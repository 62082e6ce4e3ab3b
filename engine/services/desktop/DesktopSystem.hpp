#pragma once
// SystemService on a desktop: links go to the desktop's opener, local
// notifications are kept in memory (a desktop has no notification centre the
// game could rely on) and the badge is a number.
#include "engine/core/Trace.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/services/desktop/UrlOpener.hpp"

#include <map>
#include <memory>
#include <string>

namespace engine {

class DesktopSystem : public SystemService {
public:
    DesktopSystem(std::unique_ptr<UrlOpener> opener, Trace& trace);

    // Only web addresses and the app-link schemes of phone stores and apps
    // are opened; anything else (file:, javascript:, ...) is refused.
    bool openURL(const std::string& url) override;
    int scheduleNotification(const LocalNotification& notification) override;
    void cancelAllNotifications() override;
    int badgeNumber() const override { return badge_; }
    void setBadgeNumber(int badge) override;
    void setStatusBarHidden(bool hidden) override;

    const std::map<int, LocalNotification>& notifications() const { return notifications_; }

    // The lower-case scheme of `url`, or empty when it has none.
    static std::string schemeOf(const std::string& url);

private:
    bool mayOpen(const std::string& url);

    std::unique_ptr<UrlOpener> opener_;
    Trace& trace_;
    std::map<int, LocalNotification> notifications_;
    int nextNotificationId_ = 1;
    int badge_ = 0;
};

} // namespace engine
