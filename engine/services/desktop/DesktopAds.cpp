#include "engine/services/desktop/DesktopAds.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/PostAnswer.hpp"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr const char* noAd = R"({"error":"no ad"})";
} // namespace

DesktopAds::DesktopAds(const HouseAdPlace& place, bool houseAdsOn)
    : place_(place), houseAdsOn_(houseAdsOn), banner_(place), card_(place) {}

const HouseAd& DesktopAds::nextAd() {
    // Goes round the list: three ads come as 0, 1, 2, 0. The list must not be empty, so callers
    // check hasAds first.
    const HouseAd& ad = ads_[next_ % ads_.size()];
    ++next_;
    return ad;
}

void DesktopAds::answer(const std::string& network, const std::string& phase, Listener listener, std::string data) {
    // A failed answer carries the fixed error text, whatever data was given.
    const bool failed = phase == "failed";
    postAnswer(place_.queue, std::move(listener),
               AdEvent{network, phase, failed, failed ? std::string(noAd) : std::move(data)});
}

void DesktopAds::init(const std::string& network, const std::string&, Listener listener) {
    traceline::adInit(network).printTo(place_.trace);
    answer(network, "init", std::move(listener));
}

void DesktopAds::showBanner(const std::string& network, double x, double y, double refreshSeconds) {
    traceline::adBanner(network, x, y).printTo(place_.trace);
    if (hasAds()) banner_.show(y, refreshSeconds, ads_); // across the screen, whatever x a phone would use
}

void DesktopAds::showFullscreen(const std::string& network, Listener listener) {
    traceline::adFullscreen(network).printTo(place_.trace);
    if (!hasAds()) {
        answer(network, "failed", std::move(listener));
        return;
    }
    // The listener is copied here, not moved, because the card's outcome needs it again.
    answer(network, "shown", listener);
    // Through the queue as well, so the outcome never overtakes "shown".
    card_.open(nextAd(), [this, network, listener](const std::string& phase) { answer(network, phase, listener); });
}

void DesktopAds::hide(const std::string& network) {
    traceline::adHide(network).printTo(place_.trace);
    banner_.hide();
}

void DesktopAds::requestAdLink(const std::string& network, Listener listener) {
    traceline::adLink(network).printTo(place_.trace);
    if (!hasAds()) {
        answer(network, "failed", std::move(listener));
        return;
    }
    // The link travels as a JSON object under "url"; dump takes care of the escaping.
    answer(network, "received", std::move(listener), nlohmann::json{{"url", nextAd().link}}.dump());
}

} // namespace engine
