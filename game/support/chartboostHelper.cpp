/*
 * Starts the interstitial network and turns its events into statuses for a single listener. Events
 * from the start call and from `showAd` take the same path: `onNetworkEvent` translates the
 * network's phase into a delegate name, and `delegate` logs it and tells the listener. An event
 * goes to the listener that is current when it arrives, whichever call caused it.
 */
#include "game/support/chartboostHelper.hpp"

#include "engine/services/AdsService.hpp"
#include "game/support/Logger.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>

namespace vorpido {
namespace {

constexpr const char* kNetwork = "chartboost";

// The phase table yields only the eight interstitial names; the "MoreApps" names get here only
// when `delegate` is called directly.
constexpr std::array<const char*, 16> kListenedEvents{
    "shouldRequestInterstitial", "shouldDisplayInterstitial", "didCacheInterstitial", "didFailToLoadInterstitial",
    "didDismissInterstitial",    "didCloseInterstitial",      "didClickInterstitial", "didShowInterstitial",
    "shouldRequestMoreApps",     "shouldDisplayMoreApps",     "didCacheMoreApps",     "didFailToLoadMoreApps",
    "didDismissMoreApps",        "didCloseMoreApps",          "didClickMoreApps",     "didShowMoreApps"};

// What the network reports of an interstitial, by the delegate's names.
const std::map<std::string, std::string>& interstitialEvents() {
    static const std::map<std::string, std::string> names{{"shouldRequest", "shouldRequestInterstitial"},
                                                          {"shouldDisplay", "shouldDisplayInterstitial"},
                                                          {"cached", "didCacheInterstitial"},
                                                          {"failed", "didFailToLoadInterstitial"},
                                                          {"dismissed", "didDismissInterstitial"},
                                                          {"closed", "didCloseInterstitial"},
                                                          {"clicked", "didClickInterstitial"},
                                                          {"shown", "didShowInterstitial"}};
    return names;
}

bool isListenedEvent(const std::string& name) {
    // Each entry is compared with a `std::string`, so the characters are compared and not the
    // pointers.
    return std::find(kListenedEvents.begin(), kListenedEvents.end(), name) != kListenedEvents.end();
}

} // namespace

ChartboostHelper::ChartboostHelper(engine::AdsService& ads, Logger& logger, std::string appVersion)
    : ads_(ads), logger_(logger), appVersion_(std::move(appVersion)) {}

void ChartboostHelper::init(const std::string& appId, const std::string& appSignature, const std::string& appBundle) {
    // The network takes its settings as one JSON text; an omitted bundle is sent as an empty
    // string.
    const nlohmann::json settings{
        {"appId", appId}, {"appSignature", appSignature}, {"appVersion", appVersion_}, {"appBundle", appBundle}};
    ads_.init(kNetwork, settings.dump(), [this](const engine::AdEvent& event) { onNetworkEvent(event); });
}

void ChartboostHelper::showAd(Listener listener) {
    // Stored before the request, so an event raised during the call already reaches the new
    // listener.
    listener_ = std::move(listener);
    ads_.showFullscreen(kNetwork, [this](const engine::AdEvent& event) { onNetworkEvent(event); });
}

void ChartboostHelper::onNetworkEvent(const engine::AdEvent& event) {
    const auto name = interstitialEvents().find(event.phase);
    // A phase outside the table is dropped without a log line. "closed" becomes
    // "didCloseInterstitial", the status that `AdHelper::interstitialStep` treats as done.
    if (name != interstitialEvents().end()) delegate(name->second);
}

bool ChartboostHelper::delegate(const std::string& eventName) {
    if (isListenedEvent(eventName)) {
        logger_.debug("chartboost " + eventName);
        // A copy: the listener may start the next ad, which replaces it.
        if (Listener listener = listener_) listener({eventName});
    }
    // Every question ("should...") gets a yes; the answer to the others is unused.
    return true;
}

} // namespace vorpido
