#include "game/app/components/more/statistic.hpp"

#include "engine/widgets/ImageButton.hpp"
#include "game/app/assetPath.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/Utility.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/shrinkToFit.hpp"

namespace vorpido {
namespace {
constexpr double kHeadHeight = 217, kOverHead = 30; // the list starts 30 units above the head's bottom
constexpr double kHeaderHeight = 40, kRowHeight = 60;
constexpr double kTitleBarHeight = 42, kTitleLeftOfCentre = 15, kCloseRightOfCentre = 100, kCloseSize = 30;
constexpr double kNameX = 20, kNameY = 17, kValueX = 35, kValueY = 42;
constexpr double kIconX = 230, kIconSize = 25;
constexpr double kNameRoom = kIconX - kIconSize / 2 - 5 - kNameX; // a long name stops short of the icon
constexpr double kValueRightMargin = 20;                          // clear of the panel's edge shadow

// Header first, one row per statistic, then the empty row.
enum class RowKind { Header, Entry, Empty };
// Rows keep an index rather than a copy of the entry, so a row drawn after a refresh picks up the
// new value.
struct StatisticRow {
    RowKind kind;
    // Position in entries_, read for Entry rows only.
    std::size_t entry = 0;
};

} // namespace

Statistic::Statistic(engine::Runtime& runtime, const Ui& ui, const DeviceFacts& device, std::string variant,
                     Numbers getAllNumbers, const I18n& i18n, OutlineText& outlineText, Utility& utility)
    : MoreList(runtime.display(), runtime.transitions()),
      runtime_(runtime),
      ui_(ui),
      device_(device),
      variant_(std::move(variant)),
      getAllNumbers_(std::move(getAllNumbers)),
      i18n_(i18n),
      outlineText_(outlineText),
      utility_(utility) {}

void Statistic::renderList(engine::Group& parent) {
    engine::Group& group = newListGroup(parent);
    const double top = kHeadHeight - device_.verticalGap - kOverHead;
    const double height = display_.contentHeight() + device_.verticalGap - top;
    const double centreX = ui_.moreWidth / 2, centreY = top + height / 2;

    newBacking(group, ui_.moreWidth, top, height, utility_);

    engine::TableViewOptions options;
    options.width = ui_.moreWidth;
    options.height = height;
    options.noLines = true;
    options.bottomInset = AdHelper::kBannerHeight;
    options.onRowRender = [this](engine::TableRow& row) { renderRow(row); };
    list_ = engine::newTableView(display_, runtime_.scheduler(), &group, std::move(options));
    list_->name = "statistic";
    list_->x = centreX;
    list_->y = centreY;

    entries_ = getAllNumbers_();
    list_->insertRow({kHeaderHeight, true, {1, 1, 1, 0}, StatisticRow{RowKind::Header}});
    for (std::size_t i = 0; i < entries_.size(); ++i)
        list_->insertRow({kRowHeight, false, {1, 1, 1, 0}, StatisticRow{RowKind::Entry, i}});
    list_->insertRow({kRowHeight, false, {1, 1, 1, 0}, StatisticRow{RowKind::Empty}});
}

// Only values change here: a name that is not yet in the list gets no row, and an entry missing
// from the fresh numbers keeps its old value.
void Statistic::refresh() {
    // By name, not position: the model need not list them in the same order each time.
    for (const StatisticEntry& fresh : getAllNumbers_()) {
        // The loop does not stop at a match, so entries sharing a name all take the value.
        for (StatisticEntry& kept : entries_)
            if (kept.name == fresh.name) kept.value = fresh.value;
    }
    // Rows already drawn hold the old text until the reload. Before renderList there is no table
    // and nothing to redraw.
    if (list_) list_->reloadData();
}

// Throws if the row carries anything but a StatisticRow, or an index beyond entries_.
void Statistic::renderRow(engine::TableRow& row) {
    const auto& drawn = std::any_cast<const StatisticRow&>(row.params);
    engine::Group& view = *row.view;
    switch (drawn.kind) {
    case RowKind::Header: renderHeader(view); break;
    case RowKind::Entry: renderEntry(view, entries_.at(drawn.entry)); break;
    case RowKind::Empty: newRowImage(view, "bar_row.png", kRowHeight, kRowHeight); break;
    }
}

// The bar picture goes in first so that the title and the button lie on top of it.
void Statistic::renderHeader(engine::Group& view) {
    const double centreX = ui_.moreWidth / 2, centreY = kHeaderHeight / 2;
    newRowImage(view, "bar_title.png", kTitleBarHeight, kHeaderHeight);

    OutlineTextOptions title;
    title.parent = &view;
    title.text = i18n_.t("statistic");
    title.fontSize = 25;
    title.innerColor = ui_.text.yellowColor;
    title.lineColor = ui_.text.lineColor;
    auto titleText = outlineText_.newOutlineTextP(title);
    titleText->x = centreX - kTitleLeftOfCentre;
    titleText->y = centreY;

    const auto image = [this](const char* file) { return assetPath::image(variant_, std::string("more/") + file); };
    auto close = engine::newImageButton(
        display_, &view, {image("btn_close_on.png"), image("btn_close_off.png"), kCloseSize, kCloseSize});
    close->name = "statistic.close";
    close->x = centreX + kCloseRightOfCentre;
    close->y = centreY;
    // hideList clears the showing flag at once, while the page is still sliding down.
    close->tapHandler = [this](engine::TapEvent&) {
        hideList();
        return true;
    };
}

void Statistic::renderEntry(engine::Group& view, const StatisticEntry& entry) {
    newRowImage(view, "bar_row.png", kRowHeight, kRowHeight);

    OutlineTextOptions name;
    name.parent = &view;
    name.text = entry.name;
    name.fontSize = 20;
    name.innerColor = ui_.text.whiteColor;
    name.lineColor = ui_.text.lineColor;
    auto nameText = outlineText_.newOutlineTextP(name);
    shrinkToFit(*nameText, kNameRoom);
    // Outlined texts are placed by their centre; this lines up the left edge.
    nameText->x = kNameX + nameText->contentWidth() / 2;
    nameText->y = kNameY;

    auto value = display_.newText(&view, entry.value, kValueX, kValueY, ui_.primaryFont, 19);
    value->anchorX = 0;
    value->color = ui_.text.darkColor;
    shrinkToFit(*value, ui_.moreWidth - kValueX - kValueRightMargin);

    auto icon = display_.newImageRect(&view, assetPath::image(variant_, entry.imgName + ".png"), kIconSize, kIconSize);
    icon->x = kIconX;
    icon->y = kNameY;
}

// The row's picture, centred on the row (the title bar overhangs its row by a unit each way).
void Statistic::newRowImage(engine::Group& view, const std::string& file, double imageHeight, double rowHeight) {
    auto image = display_.newImageRect(&view, assetPath::image(variant_, "more/" + file), ui_.moreWidth, imageHeight);
    image->x = ui_.moreWidth / 2;
    image->y = rowHeight / 2;
}

} // namespace vorpido
