#pragma once
// Advertising networks: banners, full-screen ads and ad links.
// Trace: `ad init NETWORK`, `ad banner NETWORK X Y`, `ad hide NETWORK`,
// `ad fullscreen NETWORK`, `ad link NETWORK`. Events arrive on the event
// thread, never inside the call.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AdEvent {
    std::string network;
    // "init"; for a full-screen ad "cached", "shown", then one of "closed"
    // (its close button), "dismissed" (the back key) or "clicked"; "failed"
    // when there is no ad; for an ad link "received" or "failed".
    std::string phase;
    bool isError = false;
    std::string data; // JSON text when the network answers with data
};

// A promotion of the game's own, shown where no ad network exists.
struct HouseAd {
    std::string title;
    std::string link;     // opened when the player clicks the ad
    std::string iconPath; // image path under the resource root
};

class AdsService {
public:
    virtual ~AdsService() = default;
    using Listener = std::function<void(const AdEvent&)>;
    // `appId` is the network's id, or a JSON record of the ids it needs.
    // The listener also hears the network's later events.
    virtual void init(const std::string& network, const std::string& appId, Listener listener) = 0;
    // The banner's top-left corner at canvas point (x, y); it changes its ad
    // every `refreshSeconds`.
    virtual void showBanner(const std::string& network, double x, double y, double refreshSeconds) = 0;
    virtual void showFullscreen(const std::string& network, Listener listener) = 0;
    virtual void hide(const std::string& network) = 0;
    // A link to an advertised app: phase "received" with data {"url": "..."},
    // or "failed" when the network has nothing to offer.
    virtual void requestAdLink(const std::string& network, Listener listener) = 0;
    // What a platform without ad networks shows instead; networks ignore it.
    virtual void setHouseAds(std::vector<HouseAd> ads) = 0;
};

} // namespace engine
