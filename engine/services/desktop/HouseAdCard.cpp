/*
 * Shows one house ad as a modal card and reports how it ended. open() draws the card and starts
 * listening for the back key; the install button, the close button and that key all lead to
 * finish(), which closes the card and then tells the outcome "clicked", "closed" or "dismissed". A
 * card closed by another open() or by the destructor ends without a report.
 */
#include "engine/services/desktop/HouseAdCard.hpp"

#include "engine/services/desktop/HouseAdLook.hpp"
#include "engine/ui/ModalShade.hpp"

#include <algorithm>

namespace engine {

using namespace houseAdLook;

namespace {
constexpr double cardMaxWidth = 280, cardHeight = 360, margin = 20;
constexpr double iconSize = 128, buttonHeight = 48, closeSize = 30;

// A button of the card: a filled rectangle with a centred label.
std::shared_ptr<Rect> addButton(Display& display, Group& parent, const char* name, const std::string& text, double cx,
                                double cy, double w, double h, Color fill, Color textColor,
                                std::function<void()> action) {
    auto button = addRect(display, parent, cx, cy, w, h, fill);
    button->name = name;
    button->touchHandler = [](TouchEvent&) { return true; };
    button->tapHandler = [action = std::move(action)](TapEvent&) {
        action();
        return true;
    };
    addText(display, parent, text, boldFont, h * 0.45, cx, cy, 0.5, textColor);
    return button;
}

} // namespace

HouseAdCard::HouseAdCard(const HouseAdPlace& place) : place_(place) {}

HouseAdCard::~HouseAdCard() { close(); }

void HouseAdCard::open(const HouseAd& ad, Outcome outcome) {
    // Must come before outcome_ is set, because close() clears it.
    close();
    outcome_ = std::move(outcome);
    link_ = ad.link;
    draw(ad);
    keyListener_ = place_.platformKeys.add([this](const KeyEvent& event) {
        if (event.keyName != "back") return false;
        // Only the first press dismisses. Repeats and the release are claimed as well while the
        // card listens, but do nothing more.
        if (event.down && !event.repeat) finish("dismissed");
        return true;
    });
}

void HouseAdCard::draw(const HouseAd& ad) {
    Display& display = place_.display;
    view_ = display.newGroup(&display.platformScreens());
    view_->name = "ad.card";
    addModalShade(display, *view_, dim);

    // Leaves 20 free on each side of a narrow screen: a visible width of 300 gives 260, and from
    // 320 up the card stays at 280.
    const double width = std::min(cardMaxWidth, display.geometry().visibleWidth() - 2 * margin);
    const double cx = display.contentCenterX();
    const double top = display.contentCenterY() - cardHeight / 2;
    const double right = cx + width / 2;
    addRect(display, *view_, cx, top + cardHeight / 2, width, cardHeight, panel);
    addRect(display, *view_, cx, top + 2, width, 4, accent);
    addAdTag(display, *view_, cx - width / 2 + 10, top + 12);

    addIcon(display, *view_, ad, cx, top + 40 + iconSize / 2, iconSize);
    addText(display, *view_, ad.title, boldFont, 22, cx, top + 204, 0.5, label);
    addText(display, *view_, "Free to play. Tap to get it!", font, 14, cx, top + 232, 0.5, accent);

    // The centre is top + 360 - 20 - 24 = top + 316, which leaves the margin of 20 below the
    // button.
    addButton(display, *view_, "ad.install", "PLAY NOW", cx, top + cardHeight - margin - buttonHeight / 2,
              width - 2 * margin, buttonHeight, accent, houseAdLook::strip, [this] {
                  // The link is opened first, because the outcome called by finish() may open
                  // another card and replace link_.
                  place_.system.openURL(link_);
                  finish("clicked");
              });
    addButton(display, *view_, "ad.close", "X", right - 8 - closeSize / 2, top + 10 + closeSize / 2, closeSize,
              closeSize, houseAdLook::strip, label, [this] { finish("closed"); });
}

void HouseAdCard::finish(const std::string& phase) {
    // Taken out before close() clears it, and called last, when the card is already gone, so the
    // outcome may open a new one.
    Outcome outcome = std::move(outcome_);
    close();
    if (outcome) outcome(phase);
}

void HouseAdCard::close() {
    outcome_ = nullptr;
    // Makes a second close() harmless, as when the destructor runs after finish().
    if (!view_) return;
    view_->removeSelf();
    view_.reset();
    keyListener_.cancel();
}

} // namespace engine
