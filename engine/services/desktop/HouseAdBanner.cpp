#include "engine/services/desktop/HouseAdBanner.hpp"

#include "engine/services/desktop/HouseAdLook.hpp"

namespace engine {

using namespace houseAdLook;

namespace {
constexpr double iconSize = 38, margin = 6;
constexpr double buttonWidth = 64, buttonHeight = 28;
} // namespace

HouseAdBanner::HouseAdBanner(const HouseAdPlace& place) : place_(place) {}

// The timer and the tap handler hold this, so both must go before the object does.
HouseAdBanner::~HouseAdBanner() { hide(); }

void HouseAdBanner::show(double y, double refreshSeconds, std::vector<HouseAd> ads) {
    hide();
    ads_ = std::move(ads);
    index_ = 0;
    y_ = y;
    draw();
    if (refreshSeconds > 0) refresh_ = place_.scheduler.every(refreshSeconds * 1000, [this] { rotate(); });
}

void HouseAdBanner::hide() {
    refresh_.cancel();
    if (!view_) return;
    view_->removeSelf();
    view_.reset();
}

void HouseAdBanner::rotate() {
    // Three ads run 0, 1, 2, 0. An empty list would divide by zero here.
    index_ = (index_ + 1) % ads_.size();
    draw();
}

void HouseAdBanner::draw() {
    Display& display = place_.display;
    if (view_) view_->removeSelf();
    view_ = display.newGroup(&display.platformScreens());
    const double width = display.geometry().visibleWidth();
    view_->x = -display.geometry().horizontalGap();
    view_->y = y_;
    const HouseAd& ad = current();

    auto strip = addRect(display, *view_, width / 2, height / 2, width, height, houseAdLook::strip);
    strip->name = "ad.banner";
    strip->touchHandler = [](TouchEvent&) { return true; };
    strip->tapHandler = [this](TapEvent&) {
        place_.system.openURL(current().link);
        return true;
    };
    addRect(display, *view_, width / 2, 1, width, 2, accent);
    addIcon(display, *view_, ad, margin + iconSize / 2, height / 2 + 1, iconSize);
    const double textLeft = margin * 2 + iconSize + 4;
    addText(display, *view_, ad.title, boldFont, 15, textLeft, 19, 0, label);
    addText(display, *view_, "Free to play", font, 11, textLeft, 36, 0, accent);
    const double buttonX = width - margin - buttonWidth / 2;
    const double buttonY = height / 2 + 5;
    addRect(display, *view_, buttonX, buttonY, buttonWidth, buttonHeight, accent);
    addText(display, *view_, "PLAY", boldFont, 13, buttonX, buttonY, 0.5, houseAdLook::strip);
    addAdTag(display, *view_, width - margin - 20, 3);
}

} // namespace engine
