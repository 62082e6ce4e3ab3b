#include "engine/ui/AlertLayout.hpp"

#include "engine/ui/LineBreaks.hpp"
#include "engine/ui/ModalShade.hpp"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kFont = "system";
constexpr const char* kTitleFont = "system-bold";
constexpr double kTitleSize = 17, kMessageSize = 13, kButtonTextSize = 16;
constexpr double kMaxPanelWidth = 270, kScreenMargin = 20, kPadding = 16, kCornerRadius = 10;
constexpr double kButtonHeight = 44, kLabelMargin = 8;
const Color kDim{0, 0, 0, 0.4f};
const Color kPanel = Color::gray(0.97f);
const Color kSeparator = Color::gray(0.8f);
const Color kButtonText = Color::rgb255(0, 122, 255);
const Color kPressed{0, 0, 0, 0.12f};
const Color kClear{0, 0, 0, 0};

std::shared_ptr<Rect> addRect(Display& display, Group& parent, Bounds area, Color fill) {
    auto rect = display.newRect(&parent, area.centerX(), area.centerY(), area.width(), area.height());
    rect->fill = fill;
    return rect;
}

// No rounded rectangle primitive: two crossed rectangles and four corner discs.
void addRoundedPanel(Display& display, Group& parent, Bounds area) {
    // One rectangle has the full width but stops r short of the top and bottom, the other has the
    // full height but stops r short of the sides. The discs fill the four corners left open. The
    // pieces overlap, so kPanel has to stay opaque or the overlaps would show.
    const double r = kCornerRadius;
    addRect(display, parent, {area.xMin, area.yMin + r, area.xMax, area.yMax - r}, kPanel);
    addRect(display, parent, {area.xMin + r, area.yMin, area.xMax - r, area.yMax}, kPanel);
    for (double cx : {area.xMin + r, area.xMax - r}) {
        for (double cy : {area.yMin + r, area.yMax - r}) display.newCircle(&parent, cx, cy, r)->fill = kPanel;
    }
}

std::shared_ptr<Text> addWrappedText(Display& display, Group& parent, const std::string& text, const char* font,
                                     double size, double x, double top, double width, Color color) {
    const std::string lines = breakIntoLines(display.fonts(), text, {font, size, width});
    auto label = display.newText(&parent, lines, x, top, font, size);
    label->setBox(width);
    label->align = TextAlign::Center;
    label->anchorY = 0;
    label->color = color;
    return label;
}

bool buttonsFitSideBySide(Display& display, const std::vector<std::string>& buttons, double panelWidth) {
    // Each button gets an equal share: two buttons on a 270-wide panel have 135 each, so a label
    // may measure up to 119. One label that is too wide stacks them all. The max keeps an empty
    // list from dividing by zero, and such a list counts as fitting.
    const double room = panelWidth / static_cast<double>(std::max<std::size_t>(buttons.size(), 1));
    return std::all_of(buttons.begin(), buttons.end(), [&](const std::string& label) {
        return display.fonts().measure(kFont, kButtonTextSize, label, 0).width + 2 * kLabelMargin <= room;
    });
}

void addButton(Display& display, Group& parent, Bounds area, const std::string& label, int index,
               const std::function<void(int)>& onButton) {
    auto button = addRect(display, parent, area, kClear);
    button->name = "alert.button." + std::to_string(index);
    // The handler is stored in the rectangle itself, so it takes a raw pointer; a shared one would
    // keep the rectangle alive through its own handler.
    Rect* shade = button.get();
    button->touchHandler = [shade](TouchEvent& event) {
        // Ended and Cancelled fall through to false and clear the tint, as does a move off the
        // button.
        const bool held = event.phase == TouchPhase::Began ||
                          (event.phase == TouchPhase::Moved && shade->hitsContentPoint({event.x, event.y}));
        shade->fill = held ? kPressed : kClear;
        return true;
    };
    // onButton is captured by copy, since the reference passed in does not outlive the building of
    // the view.
    button->tapHandler = [onButton, index](TapEvent&) {
        onButton(index);
        return true;
    };
    auto text = display.newText(&parent, label, area.centerX(), area.centerY(), kFont, kButtonTextSize);
    text->color = kButtonText;
}

} // namespace

GroupPtr buildAlertView(Display& display, const AlertContent& content, const std::function<void(int)>& onButton) {
    const DisplayGeometry& geometry = display.geometry();
    auto view = display.newGroup();

    addModalShade(display, *view, kDim);

    const double panelWidth = std::min(kMaxPanelWidth, geometry.visibleWidth() - 2 * kScreenMargin);
    const double textWidth = panelWidth - 2 * kPadding;
    const double cx = display.contentCenterX();
    const bool sideBySide = buttonsFitSideBySide(display, content.buttons, panelWidth);
    const auto count = static_cast<double>(content.buttons.size());
    const double buttonsHeight = sideBySide ? (count > 0 ? kButtonHeight : 0) : kButtonHeight * count;

    // Texts are measured first, then placed once the panel's height is known.
    auto panelGroup = display.newGroup(view.get());
    auto textGroup = display.newGroup();
    auto title =
        addWrappedText(display, *textGroup, content.title, kTitleFont, kTitleSize, cx, 0, textWidth, Color::gray(0));
    double textHeight = title->height();
    if (!content.message.empty()) {
        auto message = addWrappedText(display, *textGroup, content.message, kFont, kMessageSize, cx,
                                      textHeight + kPadding * 0.5, textWidth, Color::gray(0.2f));
        textHeight = message->y + message->height();
    }
    const double panelHeight = kPadding + textHeight + kPadding + buttonsHeight;
    const Bounds panel{cx - panelWidth * 0.5, display.contentCenterY() - panelHeight * 0.5, cx + panelWidth * 0.5,
                       display.contentCenterY() + panelHeight * 0.5};
    addRoundedPanel(display, *panelGroup, panel);
    textGroup->y = panel.yMin + kPadding;
    view->insert(textGroup);

    const double buttonsTop = panel.yMax - buttonsHeight;
    for (std::size_t i = 0; i < content.buttons.size(); ++i) {
        const double di = static_cast<double>(i);
        const Bounds area = sideBySide ? Bounds{panel.xMin + panelWidth * di / count, buttonsTop,
                                                panel.xMin + panelWidth * (di + 1) / count, panel.yMax}
                                       : Bounds{panel.xMin, buttonsTop + kButtonHeight * di, panel.xMax,
                                                buttonsTop + kButtonHeight * (di + 1)};
        // A hairline above each stacked button, and between side-by-side ones.
        addRect(display, *view, {area.xMin, area.yMin, area.xMax, area.yMin + 1}, kSeparator);
        if (sideBySide && i > 0) addRect(display, *view, {area.xMin, area.yMin, area.xMin + 1, area.yMax}, kSeparator);
        addButton(display, *view, area, content.buttons[i], static_cast<int>(i) + 1, onButton);
    }
    return view;
}

} // namespace engine
