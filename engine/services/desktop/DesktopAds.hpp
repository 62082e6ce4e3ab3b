#pragma once
// The advertising networks' desktop stand-in: no ad network exists on a
// desktop, so every network shows the game's own promotions (house ads): the
// banner strip, a full-screen card for every full-screen ad, and ad links
// to the promoted games. With house ads off, or none handed in, nothing is
// shown and every full-screen ad and ad link reports no ad. Calls are traced
// as on a phone.
#include "engine/services/AdsService.hpp"
#include "engine/services/desktop/HouseAdBanner.hpp"
#include "engine/services/desktop/HouseAdCard.hpp"

#include <vector>

namespace engine {

class DesktopAds : public AdsService {
public:
    DesktopAds(const HouseAdPlace& place, bool houseAdsOn);

    void init(const std::string& network, const std::string& appId, Listener listener) override;
    void showBanner(const std::string& network, double x, double y, double refreshSeconds) override;
    void showFullscreen(const std::string& network, Listener listener) override;
    void hide(const std::string& network) override;
    void requestAdLink(const std::string& network, Listener listener) override;
    void setHouseAds(std::vector<HouseAd> ads) override { ads_ = std::move(ads); }

    const HouseAdBanner& banner() const { return banner_; }
    const HouseAdCard& card() const { return card_; }

private:
    bool hasAds() const { return houseAdsOn_ && !ads_.empty(); }
    // The promotions take turns.
    const HouseAd& nextAd();
    void answer(const std::string& network, const std::string& phase, Listener listener, std::string data = {});

    HouseAdPlace place_;
    bool houseAdsOn_;
    std::vector<HouseAd> ads_;
    std::size_t next_ = 0;
    HouseAdBanner banner_;
    HouseAdCard card_;
};

} // namespace engine
