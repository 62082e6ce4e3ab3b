#pragma once
// Advertising networks: banners, full-screen ads and house ads.
// Trace: `ad init NETWORK`, `ad banner NETWORK X Y`, `ad hide NETWORK`,
// `ad fullscreen NETWORK`.
#include <functional>
#include <string>

namespace engine {

struct AdEvent {
    std::string network;
    std::string phase;  // "init", "shown", "failed", "closed", "clicked"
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
};

} // namespace engine
