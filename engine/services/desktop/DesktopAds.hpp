#pragma once
// The advertising networks' desktop stand-in: no network is configured, so
// nothing is shown, every full-screen ad and ad link reports no fill, and the
// calls are traced as on a phone.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/AdsService.hpp"

namespace engine {

class DesktopAds : public AdsService {
public:
    DesktopAds(MainQueue& mainQueue, Trace& trace) : mainQueue_(mainQueue), trace_(trace) {}

    void init(const std::string& network, const std::string& appId, Listener listener) override;
    void showBanner(const std::string& network, double x, double y) override;
    void showFullscreen(const std::string& network, Listener listener) override;
    void hide(const std::string& network) override;
    void requestAdLink(const std::string& network, Listener listener) override;

private:
    void answer(const std::string& network, const std::string& phase, Listener listener);

    MainQueue& mainQueue_;
    Trace& trace_;
};

} // namespace engine
