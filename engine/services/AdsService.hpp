#pragma once
// Advertising networks: banners, full-screen ads and house ads.
// Trace: `ad init NETWORK`, `ad banner NETWORK X Y`, `ad hide NETWORK`,
// `ad fullscreen NETWORK`, `ad link NETWORK`. Events arrive on the event
// thread, never inside the call.
#include <functional>
#include <string>

namespace engine {

struct AdEvent {
    std::string network;
    std::string phase;  // "init", "shown", "failed", "closed", "clicked", "received"
    bool isError = false;
    std::string data;   // JSON text when the network answers with data
};

class AdsService {
public:
    virtual ~AdsService() = default;
    using Listener = std::function<void(const AdEvent&)>;
    virtual void init(const std::string& network, const std::string& appId, Listener listener) = 0;
    virtual void showBanner(const std::string& network, double x, double y) = 0;
    virtual void showFullscreen(const std::string& network, Listener listener) = 0;
    virtual void hide(const std::string& network) = 0;
    // A link to an advertised app: phase "received" with data {"url": "..."},
    // or "failed" when the network has nothing to offer.
    virtual void requestAdLink(const std::string& network, Listener listener) = 0;
};

} // namespace engine
