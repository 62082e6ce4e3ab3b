#pragma once
// The house-ad banner: a 320 x 50 strip in the display's system layer with one
// promotion at a time, the next one at every refresh. A click opens the
// promotion's link. Named "ad.banner".
#include "engine/core/Scheduler.hpp"
#include "engine/display/Display.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/desktop/HouseAdPlace.hpp"

#include <vector>

namespace engine {

class HouseAdBanner {
public:
    static constexpr double width = 320, height = 50;

    explicit HouseAdBanner(const HouseAdPlace& place);
    ~HouseAdBanner();
    HouseAdBanner(const HouseAdBanner&) = delete;
    HouseAdBanner& operator=(const HouseAdBanner&) = delete;

    // Replaces a banner already shown. `ads` must not be empty.
    void show(double x, double y, double refreshSeconds, std::vector<HouseAd> ads);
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
    double x_ = 0, y_ = 0;
    GroupPtr view_;
    Subscription refresh_;
};

} // namespace engine
