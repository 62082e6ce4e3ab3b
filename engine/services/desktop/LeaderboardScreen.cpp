#include "engine/services/desktop/LeaderboardScreen.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/ui/ModalShade.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

std::shared_ptr<Rect> addRect(Display& display, Group& parent, double cx, double cy, double w, double h, Color fill)
{
    auto rect = display.newRect(&parent, cx, cy, w, h);
    rect->fill = fill;
    return rect;
}

std::shared_ptr<Text> addText(Display& display, Group& parent, const std::string& text, const char* face,
                              double size, double x, double y, double anchorX)
{
    auto label = display.newText(&parent, text, x, y, face, size);
    label->anchorX = anchorX;
    return label;
}

} // namespace

std::string leaderboardScoreText(std::optional<double> best)
{
    if (!best)
        return "-";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", std::trunc(*best));
    std::string text = digits;
    const std::size_t signLength = text.front() == '-' ? 1 : 0;
    for (auto at = text.size(); at > signLength + 3; at -= 3)
        text.insert(at - 3, ",");
    return text;
}

LeaderboardScreen::LeaderboardScreen(Runtime& runtime) : runtime_(runtime) {}

LeaderboardScreen::~LeaderboardScreen() { close(); }

void LeaderboardScreen::open(const std::vector<LeaderboardRow>& rows)
{
    close();
    Display& display = runtime_.display();
    const DisplayGeometry& geometry = display.geometry();
    const double cx = display.contentCenterX();
    view_ = display.newGroup(&display.systemLayer());

    addModalShade(display, *view_, dim);

    const double width = std::min(panelMaxWidth, geometry.visibleWidth() - 2 * margin);
    const double height = titleHeight + rowHeight * static_cast<double>(rows.size()) + padding + buttonHeight + padding;
    const double top = display.contentCenterY() - height / 2;
    const double left = cx - width / 2;
    addRect(display, *view_, cx, top + height / 2, width, height, panel);
    addText(display, *view_, "Leaderboards", titleFont, titleSize, cx, top + titleHeight / 2, 0.5);

    double rowTop = top + titleHeight;
    for (const auto& row : rows) {
        addRect(display, *view_, cx, rowTop, width - 2 * padding, 1, separator);
        const double middle = rowTop + rowHeight / 2;
        addText(display, *view_, row.title, font, rowSize, left + padding, middle, 0);
        addText(display, *view_, leaderboardScoreText(row.best), font, rowSize, left + width - padding, middle, 1);
        rowTop += rowHeight;
    }

    auto button = addRect(display, *view_, cx, rowTop + padding + buttonHeight / 2, width - 2 * padding,
                          buttonHeight, buttonFill);
    button->name = "leaderboards.close";
    button->touchHandler = [](TouchEvent&) { return true; };
    button->tapHandler = [this](TapEvent&) {
        close();
        return true;
    };
    addText(display, *view_, "Close", titleFont, buttonTextSize, cx, button->y, 0.5);

    keyListener_ = runtime_.addPlatformKeyListener([this](const KeyEvent& event) {
        if (event.keyName != "back" && event.keyName != "escape")
            return false;
        if (event.down && !event.repeat)
            close();
        return true;
    });
}

void LeaderboardScreen::close()
{
    if (!view_)
        return;
    view_->removeSelf();
    view_.reset();
    keyListener_.cancel();
}

} // namespace engine
