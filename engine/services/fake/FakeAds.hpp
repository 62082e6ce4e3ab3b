#pragma once
#include "engine/services/AdsService.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

#include <map>
#include <vector>

namespace engine::fake {

// Networks initialise, full-screen ads are closed and ad links arrive with an
// empty URL, unless told otherwise. Answers carry the network of the call.
class FakeAds : public AdsService, public CallLog {
public:
    FakeAds();
    Replies<AdEvent> replies;
    std::map<std::string, std::string> appIds; // network to the id it was started with
    std::vector<HouseAd> houseAds;
    double bannerRefreshSeconds = 0; // of the last banner shown

    void init(const std::string& network, const std::string& appId, Listener listener) override;
    void showBanner(const std::string& network, double x, double y, double refreshSeconds) override;
    void showFullscreen(const std::string& network, Listener listener) override;
    void hide(const std::string& network) override;
    void requestAdLink(const std::string& network, Listener listener) override;
    void setHouseAds(std::vector<HouseAd> ads) override { houseAds = std::move(ads); }

    // A later event of a network, to the listener its latest call gave.
    void emit(const std::string& network, const std::string& phase);

private:
    void answer(const TraceLine& line, const std::string& network, Listener listener);

    std::map<std::string, Listener> listeners_;
};

} // namespace engine::fake
