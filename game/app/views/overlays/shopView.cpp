#include "game/app/views/overlays/shopView.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/assetPath.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/Utility.hpp"
#include "game/support/format.hpp"
#include "game/support/shrinkToFit.hpp"

#include <algorithm>

namespace vorpido {
namespace {
constexpr double kListWidth = 276, kListHeight = 288, kListBelowCentre = 20;
constexpr double kRowHeight = 60;
constexpr double kFrameWidth = 370, kFrameHeight = 375;
constexpr double kCloseSize = 43.25, kCloseRightOfList = 120, kCloseAboveList = 190;
constexpr double kBottomAboveVisibleHeight = 70;
// The game screen's header band (total, ops, target bar and its star), which
// the shop leaves in view.
constexpr double kHeaderBandHeight = 100, kBelowHeader = 2;
constexpr double kNameLineY = 15, kPriceLineY = 40;

} // namespace

ShopView::ShopView(ViewKit kit) : kit_(kit) {}

std::string ShopView::imagePath(const std::string& file) const { return assetPath::image(kit_.variant, file); }

// The pointer form of any_cast gives null for another type instead of throwing, so row.params must
// hold a ShopRow, as create() arranges. The reference is to the stored object itself: changes made
// through it stay with the row.
ShopRow& ShopView::shopRow(engine::TableRow& row) { return *std::any_cast<ShopRow>(&row.params); }

engine::GroupPtr ShopView::create(std::vector<ItemRecord> itemList, RowTap itemOnTap) {
    itemList_ = std::move(itemList);
    itemOnTap_ = std::move(itemOnTap);
    engine::Display& display = kit_.runtime.display();
    const double centreX = display.contentCenterX(), centreY = display.contentCenterY();
    const double listY = centreY + kListBelowCentre;
    auto group = display.newGroup();

    // The list and its frame swallow touches: the game around them stays live.
    // The frame is drawn over the list, so what keeps its touches lies beneath.
    auto frameGuard = display.newRect(group.get(), centreX, centreY, kFrameWidth, kFrameHeight);
    frameGuard->alpha = 0;
    frameGuard->isHitTestable = true;
    kit_.utility.registerDummyListener(*frameGuard);
    backing_ = display.newRect(group.get(), centreX, listY, kListWidth, kListHeight);
    kit_.utility.registerDummyListener(*backing_);

    engine::TableViewOptions options;
    options.width = kListWidth;
    options.height = kListHeight;
    options.noLines = true;
    options.onRowRender = [this](engine::TableRow& row) { renderRow(row); };
    options.onRowTap = [this](engine::TableRow& row) {
        ShopRow& drawn = shopRow(row);
        if (itemOnTap_ && drawn.itemData) itemOnTap_(row, *drawn.itemData);
    };
    list_ = engine::newTableView(display, kit_.runtime.scheduler(), group.get(), std::move(options));
    list_->name = "shop";
    list_->x = centreX;
    list_->y = listY;

    auto frame = display.newImageRect(group.get(), imagePath("shop/shop_border.png"), kFrameWidth, kFrameHeight);
    frame->x = centreX;
    frame->y = centreY;

    closeBtn_ = engine::newImageButton(
        display, group.get(),
        {imagePath("shop/btn_close_on.png"), imagePath("shop/btn_close_off.png"), kCloseSize, kCloseSize});
    closeBtn_->name = "shop.close";
    closeBtn_->x = centreX + kCloseRightOfList;
    closeBtn_->y = listY - kCloseAboveList;

    for (ItemRecord& item : itemList_) list_->insertRow({kRowHeight, false, {1, 1, 1, 0}, ShopRow{&item, {}, {}}});

    // On a short screen the whole shop, close button and frame included, is
    // drawn smaller, so it covers none of the header's texts and bars.
    const engine::Bounds bounds = group->childBounds();
    const engine::DisplayGeometry& geometry = display.geometry();
    const double bottom = geometry.visibleHeight() - kBottomAboveVisibleHeight;
    const double top = kHeaderBandHeight - geometry.verticalGap() + kBelowHeader;
    const double scale = std::min(1.0, (bottom - top) / bounds.height());
    group->setScale(scale);
    group->x = centreX - bounds.centerX() * scale;
    group->y = bottom - bounds.yMax * scale;
    return group;
}

void ShopView::renderRow(engine::TableRow& row) {
    engine::Group& view = *row.view;
    ShopRow& drawn = shopRow(row);
    // Drawn again when it scrolls back, always from the list's record.
    drawn = ShopRow{&itemList_.at(static_cast<std::size_t>(row.index) - 1), {}, {}};

    auto background = kit_.runtime.display().newRect(&view, kListWidth / 2, kRowHeight / 2, kListWidth, kRowHeight);
    background->fill = kit_.settings.ui.text.whiteColor;

    if (drawn.itemData->id == kPlaceholderItemId) renderPlaceholder(view);
    else renderItem(view, drawn);
}

void ShopView::renderPlaceholder(engine::Group& view) {
    newEmbossedText(view, kit_.i18n.t("morepowerups"), 30, 20, 0);
    newEmbossedText(view, kit_.i18n.t("comingsoon"), 256, 40, 1);
}

void ShopView::renderItem(engine::Group& view, ShopRow& drawn) {
    engine::Display& display = kit_.runtime.display();
    const auto& colors = kit_.settings.ui.text;
    const ItemRecord& item = *drawn.itemData;

    auto icon = display.newImageRect(&view, imagePath("shop/icon/" + item.imgPath), 32, 32);
    icon->x = 35;
    icon->y = 30;

    newOutlined(view, item.name, colors.whiteColor, 15, {60, kNameLineY, 0, kNameRoom});

    auto objectIcon = display.newImageRect(&view, imagePath("more/object_small.png"), 20, 20);
    objectIcon->x = 65;
    objectIcon->y = kPriceLineY;
    drawn.priceText = newGrayText(view, "", kPriceX, kPriceLineY, 0);

    drawn.levelRoom = newLabel(view, kit_.i18n.t("level") + ":", kNameLineY);
    drawn.levelValueText = newGrayText(view, "", kValueRightX, kNameLineY, 1);

    const double effectRoom = newLabel(view, item.unitName + ":", kPriceLineY);
    newOutlined(view, item.effectName, colors.whiteColor, 12, {kValueRightX, kPriceLineY, 1, effectRoom});

    auto separator = display.newImageRect(&view, imagePath("shop/seperator.png"), 240, 4);
    separator->x = kListWidth / 2;
    separator->y = kRowHeight - 2;

    showRecord(drawn, *drawn.itemData);
}

void ShopView::refreshItemRow(engine::TableRow& row, ItemRecord& item) { showRecord(shopRow(row), item); }

void ShopView::showRecord(ShopRow& drawn, ItemRecord& item) {
    drawn.itemData = &item;
    if (drawn.priceText) {
        drawn.priceText->setText(item.priceString);
        // A grown price still has to fit beside the level column.
        shrinkToFit(*drawn.priceText, kPriceRoom);
    }
    if (drawn.levelValueText) {
        drawn.levelValueText->setText(format::countText(item.level.value_or(0)));
        shrinkToFit(*drawn.levelValueText, drawn.levelRoom);
    }
}

double ShopView::newLabel(engine::Group& view, const std::string& text, double y) {
    const auto label = newOutlined(view, text, kit_.settings.ui.text.yellowColor, 10, {kLabelX, y, 0});
    return kValueRightX - (kLabelX + label->contentWidth() + kLabelGap);
}

void ShopView::newEmbossedText(engine::Group& view, const std::string& text, double x, double y, double anchorX) {
    engine::Display& display = kit_.runtime.display();
    const std::string& font = kit_.settings.ui.primaryFont;
    // A light copy just below lifts the gray text off the white row.
    auto highlight = display.newText(&view, text, x, y + 1, font, 16);
    highlight->anchorX = anchorX;
    highlight->color = engine::Color::gray(1, 0.8f);
    auto face = display.newText(&view, text, x, y, font, 16);
    face->anchorX = anchorX;
    face->color = kit_.settings.ui.text.grayColor;
}

engine::GroupPtr ShopView::newOutlined(engine::Group& view, const std::string& text, engine::Color inner, double size,
                                       const Placement& at) {
    OutlineTextOptions options;
    options.parent = &view;
    options.text = text;
    options.fontSize = size;
    options.innerColor = inner;
    options.lineColor = kit_.settings.ui.text.lineColor;
    auto group = kit_.outlineText.newOutlineTextP(options);
    if (at.room > 0) shrinkToFit(*group, at.room);
    // Outlined texts are groups placed by their centre; this lines up an edge.
    group->x = at.x + (0.5 - at.anchorX) * group->contentWidth();
    group->y = at.y;
    return group;
}

std::shared_ptr<engine::Text> ShopView::newGrayText(engine::Group& view, const std::string& text, double x, double y,
                                                    double anchorX) {
    auto label = kit_.runtime.display().newText(&view, text, x, y, kit_.settings.ui.primaryFont, 12);
    label->anchorX = anchorX;
    label->color = kit_.settings.ui.text.grayColor;
    return label;
}

} // namespace vorpido
