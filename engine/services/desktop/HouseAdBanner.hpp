#pragma once
// The house-ad banner: a strip 50 high across the visible width, in the
// display's system layer, with one promotion at a time, the next one at every
// refresh. A click opens the promotion's link. Named "ad.banner".
#include "engine/core/Scheduler.hpp"
#include "engine/display/Display.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/desktop/HouseAdPlace.hpp"

#include <vector>

namespace engine {

class HouseAdBanner {
public:
    static constexpr double height = 50;

    explicit HouseAdBanner(const HouseAdPlace& place);
    ~HouseAdBanner();
    HouseAdBanner(const HouseAdBanner&) = delete;
    HouseAdBanner& operator=(const HouseAdBanner&) = delete;

    // Replaces a banner already shown; y is its top. A phone's banner is 320
    // wide; ours spans the screen, so no slice of the game shows beside it on
    // a wider canvas. `ads` must not be empty.
    void show(double y, double refreshSeconds, std::vector<HouseAd> ads);
    void hide();
    bool isShowing() const { return view_ != nullptr; }
    // The promotion on the strip now; only while it is showing.
    const HouseAd& current() const { return ads_[index_]; }

private:
    void draw();
    void rotate();

    HouseAdPlace place_;
    std::vector<HouseAd> ads_;
    std::size_t index_ = 0;
    double y_ = 0;
    GroupPtr view_;
    Subscription refresh_;
};

} // namespace engine
