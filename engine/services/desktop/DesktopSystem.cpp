/*
 * Traces each system call of the game and carries out those a desktop can. A link is checked by
 * mayOpen before the opener sees it, and the trace records whether it opened. Notifications are
 * passed on to DesktopNotifications, which reports badges back through setBadgeNumber, so those
 * are traced like the game's own.
 */
#include "engine/services/desktop/DesktopSystem.hpp"

#include "engine/services/TraceLines.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr std::array<const char*, 2> webSchemes{"http", "https"};
// Store pages and the apps the game links to.
constexpr std::array<const char*, 5> appLinkSchemes{"market", "itms-apps", "itms", "fb", "twitter"};

template <std::size_t N>
bool isOneOf(const std::string& scheme, const std::array<const char*, N>& schemes) {
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

// The unsigned parameter keeps UTF-8 bytes from 0x80 up from turning negative and counting as
// control characters.
bool hasControlCharacters(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

} // namespace

// badge_ and trace_ are declared before notifications_, so both are initialised before the badge
// setter can run.
DesktopSystem::DesktopSystem(std::unique_ptr<UrlOpener> opener, Trace& trace, Scheduler& scheduler,
                             std::filesystem::path notificationsFile, DesktopNotifications::Shower shower)
    : opener_(std::move(opener)),
      trace_(trace),
      notifications_(scheduler, trace, std::move(notificationsFile), std::move(shower),
                     [this](int badge) { setBadgeNumber(badge); }) {}

std::string DesktopSystem::schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme = url.substr(0, colon);
    const bool wellFormed = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    if (!wellFormed) return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool DesktopSystem::mayOpen(const std::string& url) {
    if (hasControlCharacters(url)) return false;
    const std::string scheme = schemeOf(url);
    if (isOneOf(scheme, webSchemes)) return url.compare(scheme.size(), 3, "://") == 0;
    return isOneOf(scheme, appLinkSchemes) && opener_->handlesScheme(scheme);
}

bool DesktopSystem::openURL(const std::string& url) {
    const bool opened = mayOpen(url) && opener_->open(url);
    traceline::url(url, opened).printTo(trace_);
    return opened;
}

int DesktopSystem::scheduleNotification(const LocalNotification& notification) {
    traceline::notifySchedule(notification).printTo(trace_);
    return notifications_.schedule(notification);
}

void DesktopSystem::cancelAllNotifications() {
    traceline::notifyCancelAll().printTo(trace_);
    notifications_.cancelAll();
}

void DesktopSystem::setBadgeNumber(int badge) {
    traceline::badge(badge).printTo(trace_);
    badge_ = badge;
}

void DesktopSystem::setStatusBarHidden(bool hidden) { traceline::statusBar(hidden).printTo(trace_); }

} // namespace engine
