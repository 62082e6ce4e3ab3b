/*
 * Creates each piece in the caller's group and then sets its fill, colour, anchor or position; the
 * icon and the tag each add a rectangle first and their picture or text after it.
 */
#include "engine/services/desktop/HouseAdLook.hpp"

namespace engine::houseAdLook {

std::shared_ptr<Rect> addRect(Display& display, Group& parent, double cx, double cy, double w, double h, Color fill) {
    auto rect = display.newRect(&parent, cx, cy, w, h);
    rect->fill = fill;
    return rect;
}

std::shared_ptr<Text> addText(Display& display, Group& parent, const std::string& text, const char* face, double size,
                              double x, double y, double anchorX, Color color) {
    auto label = display.newText(&parent, text, x, y, face, size);
    label->anchorX = anchorX;
    label->color = color;
    return label;
}

void addIcon(Display& display, Group& parent, const HouseAd& ad, double cx, double cy, double size) {
    // The square is 4 units wider than the icon, so 2 units show on each side: an icon of 60 gets
    // a square of 64.
    addRect(display, parent, cx, cy, size + 4, size + 4, accent);
    auto icon = display.newImageRect(&parent, ad.iconPath, size, size);
    icon->x = cx;
    icon->y = cy;
}

void addAdTag(Display& display, Group& parent, double x, double y) {
    constexpr double width = 20, height = 11;
    addRect(display, parent, x + width / 2, y + height / 2, width, height, accent);
    addText(display, parent, "AD", boldFont, 8, x + width / 2, y + height / 2, 0.5, strip);
}

} // namespace engine::houseAdLook
