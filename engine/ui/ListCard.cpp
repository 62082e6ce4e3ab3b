/*
 * Shows a card of labelled values in the display's platform screens group. open lays everything
 * out from the top down, with a height that grows with the number of rows, and close takes the
 * whole group away. view_ is the single record of the state: it is set while a card is open and
 * null otherwise.
 */
#include "engine/ui/ListCard.hpp"

#include "engine/ui/ModalShade.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* font = "system";
constexpr const char* titleFont = "system-bold";
constexpr double titleSize = 20, rowSize = 15, buttonTextSize = 16;
constexpr double panelMaxWidth = 280, margin = 20, padding = 16;
constexpr double titleHeight = 48, rowHeight = 40, buttonHeight = 44;
const Color dim{0, 0, 0, 0.6f};
const Color panel = Color::gray(0.12f);
const Color separator = Color::gray(0.3f);
const Color buttonFill = Color::rgb255(0, 122, 255);

std::shared_ptr<Rect> addRect(Display& display, Group& parent, double cx, double cy, double w, double h, Color fill) {
    auto rect = display.newRect(&parent, cx, cy, w, h);
    rect->fill = fill;
    return rect;
}

// anchorX says which part of the text sits at x: 0 the left edge, 0.5 the middle, 1 the right
// edge.
void addText(Display& display, Group& parent, const std::string& text, const char* face, double size, double x,
             double y, double anchorX) {
    auto label = display.newText(&parent, text, x, y, face, size);
    label->anchorX = anchorX;
}

} // namespace

ListCard::ListCard(Display& display, std::string name) : display_(display), name_(std::move(name)) {}

// The view hangs in the display and its button's handler holds a pointer to this card, so it has
// to go when the card does.
ListCard::~ListCard() { close(); }

void ListCard::open(const std::string& title, const std::vector<ListCardRow>& rows, std::function<void()> onClose) {
    // This removes the old view without running its onClose, which belongs to the button alone.
    close();
    const DisplayGeometry& geometry = display_.geometry();
    const double cx = display_.contentCenterX();
    view_ = display_.newGroup(&display_.platformScreens());

    addModalShade(display_, *view_, dim);

    const double width = std::min(panelMaxWidth, geometry.visibleWidth() - 2 * margin);
    // Three rows give 48 + 120 + 16 + 44 + 16 = 244. The steps of rowTop below must add up to the
    // same sum, or the button leaves its place in the panel.
    const double height = titleHeight + rowHeight * static_cast<double>(rows.size()) + padding + buttonHeight + padding;
    const double top = display_.contentCenterY() - height / 2;
    const double left = cx - width / 2;
    addRect(display_, *view_, cx, top + height / 2, width, height, panel);
    addText(display_, *view_, title, titleFont, titleSize, cx, top + titleHeight / 2, 0.5);

    double rowTop = top + titleHeight;
    for (const auto& row : rows) {
        // The line lies on the row's top edge, so the first one parts the title from the rows and
        // none follows the last row.
        addRect(display_, *view_, cx, rowTop, width - 2 * padding, 1, separator);
        const double middle = rowTop + rowHeight / 2;
        addText(display_, *view_, row.label, font, rowSize, left + padding, middle, 0);
        addText(display_, *view_, row.value, font, rowSize, left + width - padding, middle, 1);
        rowTop += rowHeight;
    }

    // After the loop rowTop is the bottom of the last row, or of the title when there are no rows.
    // The button starts 16 below it and leaves 16 under itself.
    auto button = addRect(display_, *view_, cx, rowTop + padding + buttonHeight / 2, width - 2 * padding, buttonHeight,
                          buttonFill);
    button->name = name_ + ".close";
    button->touchHandler = [](TouchEvent&) { return true; };
    button->tapHandler = [this, onClose = std::move(onClose)](TapEvent&) {
        close();
        if (onClose) onClose();
        return true;
    };
    // The caption is added after the button so that it is drawn over the fill.
    addText(display_, *view_, "Close", titleFont, buttonTextSize, cx, button->y, 0.5);
}

void ListCard::close() {
    // Closing a card that isn't open does nothing, so open and the destructor can call this
    // without a check.
    if (!view_) return;
    view_->removeSelf();
    view_.reset();
}

} // namespace engine
