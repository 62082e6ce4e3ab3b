#include "game/support/adHelper.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/data/ad.hpp"
#include "game/config/keys.hpp"
#include "game/support/Device.hpp"
#include "game/support/Logger.hpp"
#include "game/support/chartboostHelper.hpp"
#include "game/support/promotionRequest.hpp"

#include <map>

namespace vorpido {
namespace {

constexpr double kBannerRefreshSeconds = 30;

// The second full-screen network's event types, by what the platform reports.
std::string secondNetworkEvent(const std::string& phase) {
    // "closed" and "dismissed" share one type, so either ends a step. An unknown phase gives an
    // empty text, which matches none of the types the callers compare with.
    static const std::map<std::string, std::string> types{{"received", "adReceived"}, {"failed", "adNotReceived"},
                                                          {"shown", "adDisplayed"},   {"clicked", "adClicked"},
                                                          {"closed", "adClosed"},     {"dismissed", "adClosed"}};
    const auto type = types.find(phase);
    return type == types.end() ? std::string() : type->second;
}

// The game's own promotions, for platforms without ad networks.
std::vector<engine::HouseAd> houseAds(const std::string& variant) {
    std::vector<engine::HouseAd> ads;
    for (const OfferEntry& offer : data::ad())
        ads.push_back({offer.name, offer.url, assetPath::image(variant, "ownAd/" + offer.imagePath)});
    return ads;
}

// The logged fields of a network event, "name=value" each.
std::string describe(const engine::AdEvent& event) {
    return "ad event network=" + event.network + " phase=" + event.phase +
           " isError=" + (event.isError ? "true" : "false") + " data=" + event.data;
}

} // namespace

void AdLink::open() const { system_->openURL(url_); }

AdHelper::AdHelper(engine::Runtime& runtime, const Keys& keys, const DeviceFacts& device, ChartboostHelper& chartboost,
                   Logger& logger, std::string variant)
    : runtime_(runtime),
      keys_(keys),
      device_(device),
      chartboost_(chartboost),
      logger_(logger),
      variant_(std::move(variant)) {}

void AdHelper::init() {
    engine::AdsService& ads = *runtime_.services().ads;
    ads.setHouseAds(houseAds(variant_));
    const Keys::Ad& keys = keys_.AD;
    if (!keys.REVMOB.empty()) {
        hasSecondNetwork_ = true;
        // The keys travel as one JSON text. No handler is given here, because `secondNetworkStep`
        // and `getAdLink` pass their own with each request.
        ads.init("revmob", nlohmann::json(keys.REVMOB).dump(), {});
    }
    if (!keys.ADMOB.empty()) {
        ads.init("admob", admobPublisherId(), [this](const engine::AdEvent& event) { logger_.debug(describe(event)); });
    }
    // Keys are stored per platform, and only the entry for the running platform counts; with keys
    // for other platforms alone, the network stays off.
    if (const auto entry = keys.CHARTBOOST.find(device_.platformName); entry != keys.CHARTBOOST.end()) {
        hasInterstitialNetwork_ = true;
        chartboost_.init(entry->second.APPID, entry->second.APPSIGNATURE);
    }
    // This network gets no start call here; the flag only opens `fullPageStep`.
    if (!keys.TAPSMART.empty()) hasFullPageNetwork_ = true;
}

const std::string& AdHelper::admobPublisherId() const {
    // The simulator is tested first, so a simulated iPad also uses the "Android" entry, as does
    // any device that is neither iPad nor iPhone.
    const char* deviceClass = device_.simulator ? "Android"
                              : device_.ipad    ? "iPad"
                              : device_.iphone  ? "iPhone OS"
                                                : "Android";
    // The method returns a reference, so the empty text for a missing entry has to outlive the
    // call.
    static const std::string none;
    const auto entry = keys_.AD.ADMOB.find(deviceClass);
    return entry == keys_.AD.ADMOB.end() ? none : entry->second.PUBLISHERID;
}

// The gap moves the banner past the canvas edge. On a portrait canvas 480 high with a vertical gap
// of 44, "topCenter" gives y = -44 and "bottomCenter" gives 480 + 44 - 50 = 474 for "admob".
// Another provider counts as 0 high and gets 524.
engine::Point AdHelper::bannerPlacement(const std::string& provider, const std::string& position,
                                        const engine::DisplayGeometry& geometry) {
    const bool portrait = geometry.contentHeight > geometry.contentWidth;
    const double gap = portrait ? geometry.verticalGap() : geometry.horizontalGap();
    const double bannerHeight = provider == "admob" ? kBannerHeight : 0;
    if (position == "topCenter") return {0, -gap};
    if (position == "bottomCenter") return {0, geometry.contentHeight + gap - bannerHeight};
    return {0, 0};
}

void AdHelper::showStandardBanner(const std::string& provider, const std::string& position) {
    isShowingStandardBanner_ = true;
    standardBannerProvider_ = provider;
    standardBannerOrientation_ = position;
    const engine::Point at = bannerPlacement(provider, position, runtime_.display().geometry());
    if (provider == "admob") runtime_.services().ads->showBanner("admob", at.x, at.y, kBannerRefreshSeconds);
}

void AdHelper::hideStandardBanner() {
    isShowingStandardBanner_ = false;
    runtime_.services().ads->hide("admob");
}

void AdHelper::interstitialStep(StepEnd end) {
    // `end` is not called in this case, so the chain stops here with neither a fallback nor the
    // completion.
    if (!hasInterstitialNetwork_) return;
    chartboost_.showAd([end = std::move(end)](const AdStatus& result) {
        // Only a failed load asks for the fallback. Closing, dismissing or clicking counts as
        // done, and other statuses, such as "didCacheInterstitial", leave the step open.
        if (result.status == "didFailToLoadInterstitial") end(true);
        else if (result.status == "didCloseInterstitial" || result.status == "didDismissInterstitial" ||
                 result.status == "didClickInterstitial")
            end(false);
    });
}

void AdHelper::secondNetworkStep(StepEnd end) {
    if (!hasSecondNetwork_) return;
    runtime_.services().ads->showFullscreen("revmob", [end = std::move(end)](const engine::AdEvent& event) {
        const std::string type = secondNetworkEvent(event.phase);
        // "adReceived" and "adDisplayed" are passed over: the ad is still on its way or on the
        // screen, and the chain must wait for its end.
        if (type == "adNotReceived") end(true);
        else if (type == "adClicked" || type == "adClosed") end(false);
    });
}

void AdHelper::fullPageStep(std::function<void()> hidden) {
    // Without the third network the step never ends.
    if (!hasFullPageNetwork_) return;
    runtime_.services().ads->showFullscreen("tapsmart", [hidden = std::move(hidden)](const engine::AdEvent& event) {
        // Everything but "shown" and "cached" ends the step, so a phase such as "failed" lets the
        // caller go on as well.
        if (event.phase != "shown" && event.phase != "cached") hidden(); // it reports "hide"
    });
}

void AdHelper::singleChain(void (AdHelper::*step)(StepEnd), const std::function<void()>& completion) {
    const auto complete = [completion] {
        if (completion) completion();
    };
    (this->*step)([this, complete](bool failed) {
        if (failed) fullPageStep(complete);
        else complete();
    });
}

void AdHelper::fallbackChain(void (AdHelper::*first)(StepEnd), void (AdHelper::*second)(StepEnd),
                             const std::function<void()>& completion) {
    const auto complete = [completion] {
        if (completion) completion();
    };
    // A step that is done ends the chain without the completion.
    (this->*first)([this, second, complete](bool failed) {
        if (!failed) return;
        (this->*second)([this, complete](bool secondFailed) {
            if (secondFailed) fullPageStep(complete);
        });
    });
}

void AdHelper::showFullscreenAd(const std::string& provider, const std::function<void()>& completion) {
    if (provider == "chartboost") singleChain(&AdHelper::interstitialStep, completion);
    else if (provider == "revmob") singleChain(&AdHelper::secondNetworkStep, completion);
    else if (provider == "chartboost#revmob")
        fallbackChain(&AdHelper::interstitialStep, &AdHelper::secondNetworkStep, completion);
    else if (provider == "revmob#chartboost")
        fallbackChain(&AdHelper::secondNetworkStep, &AdHelper::interstitialStep, completion);
    else if (provider == "admob")
        runtime_.services().ads->showFullscreen(
            "admob", [this](const engine::AdEvent& event) { logger_.debug(describe(event)); });
}

void AdHelper::getAdLink(const std::string& provider, std::function<void(const AdLinkRecord&)> callback) {
    if (provider != "revmob" || !hasSecondNetwork_) return;
    runtime_.services().ads->requestAdLink(
        "revmob", [this, callback = std::move(callback)](const engine::AdEvent& event) {
            if (secondNetworkEvent(event.phase) != "adReceived") return;
            const auto data = engine::parseOutsideJson(event.data);
            const bool hasUrl = data && data->is_object() && data->contains("url") && (*data)["url"].is_string();
            if (callback)
                callback({AdLink(*runtime_.services().system, hasUrl ? (*data)["url"].get<std::string>() : "")});
        });
}

void AdHelper::getAdObject(const std::string& provider, std::function<void(const AdObjectRecord&)> callback) {
    if (provider != "appLift") return;
    engine::Services& services = runtime_.services();
    const auto entry = keys_.AD.APPLIFT.find(device_.platformName);
    // Without its address or its token the service is not configured.
    if (!services.endpoints.promotions || entry == keys_.AD.APPLIFT.end() || entry->second.SECURITYTOKEN.empty())
        return;
    const engine::DeviceProfile& profile = runtime_.device();
    // Filled by position, so the order here must follow the field order of `PromotionQuery`.
    const PromotionQuery query{entry->second.SECURITYTOKEN,
                               keys_.APP.ID.ANDROID,
                               profile.country,
                               device_.ios,
                               profile.advertisingId,
                               runtime_.display().contentWidth(),
                               runtime_.display().contentHeight()};
    services.http->request(promotionRequest(services.endpoints.promotions->base(), query),
                           [callback = std::move(callback)](const engine::HttpResponse& answer) {
                               // An answer without a usable promotion ends here, and the callback
                               // is not called.
                               const auto ad = promotionFromAnswer(answer);
                               if (ad && callback) callback({*ad});
                           });
}

} // namespace vorpido
