/*
 * Stands in for the system service with plain state that tests read and a function that steers
 * which links open.
 */
#pragma once
#include "engine/services/SystemService.hpp"
#include "engine/services/fake/CallLog.hpp"

#include <functional>
#include <map>

namespace engine::fake {

// Opens what `canOpen` allows (everything by default) and keeps the scheduled
// notifications by id.
class FakeSystem : public SystemService, public CallLog {
public:
    // Must hold a function when replaced: openURL() calls it unchecked, and an empty std::function
    // throws.
    std::function<bool(const std::string& url)> canOpen = [](const std::string&) { return true; };
    // Entries stay until all are cancelled; none fires or expires by itself.
    std::map<int, LocalNotification> notifications;
    bool statusBarHidden = false;

    bool openURL(const std::string& url) override;
    int scheduleNotification(const LocalNotification& notification) override;
    void cancelAllNotifications() override;
    int badgeNumber() const override { return badge_; }
    void setBadgeNumber(int badge) override;
    void setStatusBarHidden(bool hidden) override;

private:
    int badge_ = 0;
    int nextId_ = 1;
};

} // namespace engine::fake
