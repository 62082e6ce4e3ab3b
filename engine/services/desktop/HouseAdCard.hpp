#pragma once
// The house-ad interstitial: a full-screen card over a dimmed game in the
// display's system layer, with the promoted game, a play button
// ("ad.install") and a close button ("ad.close"). It reports how it ended:
// "clicked" (the play button, which opens the link), "closed" (the close
// button) or "dismissed" (the back key).
#include "engine/core/Subscription.hpp"
#include "engine/display/Display.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/desktop/HouseAdPlace.hpp"

#include <functional>
#include <string>

namespace engine {

class HouseAdCard {
public:
    using Outcome = std::function<void(const std::string& phase)>;

    explicit HouseAdCard(const HouseAdPlace& place);
    ~HouseAdCard();
    HouseAdCard(const HouseAdCard&) = delete;
    HouseAdCard& operator=(const HouseAdCard&) = delete;

    // Replaces a card already open, whose outcome is then never reported.
    void open(const HouseAd& ad, Outcome outcome);
    bool isOpen() const { return view_ != nullptr; }

private:
    void draw(const HouseAd& ad);
    void finish(const std::string& phase);
    void close();

    HouseAdPlace place_;
    GroupPtr view_;
    Outcome outcome_;
    std::string link_;
    Subscription keyListener_;
};

} // namespace engine
