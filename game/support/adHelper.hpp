#pragma once
// The advertising networks behind one small interface: starts the networks
// the variant's keys name, places the standard banner, runs a full-screen ad
// with fallbacks from one network to the next, and fetches an ad link and a
// promotion for the reward features. A network whose keys are absent is never
// started, and a step of a network that is not started does nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Runtime;
class SystemService;
struct AdEvent;
struct Point;
struct DisplayGeometry;
} // namespace engine

namespace vorpido {

struct Keys;
struct DeviceFacts;
class ChartboostHelper;
class Logger;

// A link to an advertised app; open() takes the player there.
class AdLink {
public:
    AdLink(engine::SystemService& system, std::string url) : system_(&system), url_(std::move(url)) {}
    void open() const;
    const std::string& url() const { return url_; }

private:
    engine::SystemService* system_;
    std::string url_;
};

struct AdLinkRecord {
    AdLink adLink;
};

struct AdObjectRecord {
    nlohmann::json ad; // an object with at least iconUrl, headline and clickUrl
};

class AdHelper {
public:
    AdHelper(engine::Runtime& runtime, const Keys& keys, const DeviceFacts& device, ChartboostHelper& chartboost,
             Logger& logger, std::string variant);

    void init();

    void showStandardBanner(const std::string& provider, const std::string& position);
    void hideStandardBanner();
    bool isShowingStandardBanner() const { return isShowingStandardBanner_; }
    const std::string& standardBannerProvider() const { return standardBannerProvider_; }
    const std::string& standardBannerOrientation() const { return standardBannerOrientation_; }

    // "chartboost", "revmob", "chartboost#revmob", "revmob#chartboost" or
    // "admob"; anything else does nothing.
    void showFullscreenAd(const std::string& provider, const std::function<void()>& completion = {});

    // "revmob" only; no call when the network has no ad.
    void getAdLink(const std::string& provider, std::function<void(const AdLinkRecord&)> callback);
    // "appLift" only; no call unless the promotions service answers with one.
    void getAdObject(const std::string& provider, std::function<void(const AdObjectRecord&)> callback);

    // The standard banner's height; lists that reach the screen's bottom
    // edge scroll this far past their last row, so no row stays under it.
    static constexpr double kBannerHeight = 50;

    // Where a banner of `provider` goes on the canvas for `position`
    // ("topCenter", "bottomCenter"; anything else is the canvas origin).
    static engine::Point bannerPlacement(const std::string& provider, const std::string& position,
                                         const engine::DisplayGeometry& geometry);

private:
    using StepEnd = std::function<void(bool failed)>;
    void interstitialStep(StepEnd end);
    void secondNetworkStep(StepEnd end);
    void fullPageStep(std::function<void()> hidden);
    // One network, then the full page when it failed.
    void singleChain(void (AdHelper::*step)(StepEnd), const std::function<void()>& completion);
    // One network, then the other when it failed, then the full page.
    void fallbackChain(void (AdHelper::*first)(StepEnd), void (AdHelper::*second)(StepEnd),
                       const std::function<void()>& completion);
    const std::string& admobPublisherId() const;

    engine::Runtime& runtime_;
    const Keys& keys_;
    const DeviceFacts& device_;
    ChartboostHelper& chartboost_;
    Logger& logger_;
    std::string variant_;

    bool hasSecondNetwork_ = false, hasInterstitialNetwork_ = false, hasFullPageNetwork_ = false;
    bool isShowingStandardBanner_ = false;
    std::string standardBannerProvider_, standardBannerOrientation_;
};

} // namespace vorpido
