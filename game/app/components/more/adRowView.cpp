#include "game/app/components/more/adRowView.hpp"

#include "game/app/assetPath.hpp"
#include "game/app/components/more/fittedText.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/NetworkImage.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/format.hpp"
#include "game/support/shrinkToFit.hpp"

namespace vorpido {
namespace {
constexpr double kHeaderHeight = 32, kRowHeight = 60, kBoxHeight = 61, kBoxWidth = 259;
constexpr double kIconX = 32, kIconSize = 50;
constexpr double kTitleX = 62, kTitleWidth = 160, kUpperTitleY = 17, kHeadlineSize = 15;
constexpr int kHeadlineLines = 2;
constexpr double kPrizeY = 40, kPrizeSize = 18, kAmountSize = 15, kAmountRight = kTitleX + 123;
constexpr double kObjectIconSize = 20, kObjectIconGap = 2, kPrizeGap = 6;
constexpr double kMarkSize = 32, kMarkFromRight = 25;
const engine::Color kMarkTint = engine::Color::gray(0.25f);
constexpr double kMarkAlpha = 0.5;
} // namespace

AdRowView::AdRowView(engine::Display& display, OutlineText& outlineText, NetworkImage& networkImage, const I18n& i18n,
                     const Ui& ui, std::string variant)
    : display_(display),
      outlineText_(outlineText),
      networkImage_(networkImage),
      i18n_(i18n),
      ui_(ui),
      variant_(std::move(variant)) {}

std::string AdRowView::image(const std::string& file) const { return assetPath::image(variant_, file); }

void AdRowView::header(engine::Group& view, const std::string& title) {
    auto bar = display_.newImageRect(&view, image("rank/title_bar.png"), ui_.moreWidth, kHeaderHeight);
    bar->x = ui_.moreWidth / 2;
    bar->y = kHeaderHeight / 2;

    const std::string fitted = fittedText(display_.fonts(), title, {ui_.primaryFont, 14, ui_.moreWidth - 20, 1});
    auto shown = outlined(view, fitted, 14, ui_.text.yellowColor);
    shown->x = ui_.moreWidth / 2;
    shown->y = kHeaderHeight / 2;
}

void AdRowView::actionRow(engine::Group& view, const ActionRowLook& look) {
    box(view, kBoxWidth);
    auto icon = display_.newImageRect(&view, image(look.icon), look.iconWidth, look.iconHeight);
    icon->x = kIconX;
    icon->y = kRowHeight / 2;
    // The test is for a prize being there, not for its size: a prize of 0 still moves the title up
    // to 17 and gets its line. Without one the title sits at mid-height, 30.
    title(view, look.title, look.titleSize, look.titleWidth, look.prize ? kUpperTitleY : kRowHeight / 2);
    if (look.prize) prizeLine(view, *look.prize);
    mark(view, "more/enter.png", kBoxWidth);
}

void AdRowView::promotionRow(engine::Group& view, const PromotionRow& promotion) {
    box(view, ui_.moreWidth);
    // The empty group holds the icon's place, and the image goes in at its origin. An address that
    // is no web link loads nothing, while the headline and the mark are drawn as usual.
    engine::GroupPtr picture = display_.newGroup(&view);
    picture->x = kIconX;
    picture->y = kRowHeight / 2;
    if (isWebLink(promotion.iconUrl))
        networkImage_.newImage(picture, promotion.iconUrl, promotion.iconFile, 0, 0, kIconSize, kIconSize);

    // Fitted with the same font, size and width as the text drawn below; if one changes the other
    // has to follow, or the fit no longer matches what is shown.
    const std::string text =
        fittedText(display_.fonts(), promotion.headline, {ui_.primaryFont, kHeadlineSize, kTitleWidth, kHeadlineLines});
    auto headline = display_.newText(&view, text, kTitleX, kRowHeight / 2, ui_.primaryFont, kHeadlineSize);
    headline->setBox(kTitleWidth);
    headline->anchorX = 0;
    headline->color = ui_.text.darkColor;
    mark(view, "more/download.png", ui_.moreWidth);
}

void AdRowView::emptyRow(engine::Group& view) { box(view, kBoxWidth); }

void AdRowView::box(engine::Group& view, double width) {
    auto box = display_.newImageRect(&view, image("rank/box_off.png"), width, kBoxHeight);
    box->x = width / 2;
    box->y = kRowHeight / 2;
}

engine::GroupPtr AdRowView::outlined(engine::Group& view, const std::string& text, double fontSize,
                                     engine::Color innerColor) {
    OutlineTextOptions options;
    options.parent = &view;
    options.text = text;
    options.fontSize = fontSize;
    options.innerColor = innerColor;
    options.lineColor = ui_.text.lineColor;
    return outlineText_.newOutlineTextP(options);
}

// Outlined, its left edge at the title's place.
void AdRowView::title(engine::Group& view, const std::string& text, double fontSize, double width, double y) {
    auto shown = outlined(view, fittedText(display_.fonts(), text, {ui_.primaryFont, fontSize, width, 1}), fontSize,
                          ui_.text.whiteColor);
    // Outlined text is placed by its middle, so half its width is added to put the left edge at
    // 62: a width of 100 gives x = 112. The width can be read only after the text is made.
    shown->x = kTitleX + shown->contentWidth() / 2;
    shown->y = y;
}

void AdRowView::prizeLine(engine::Group& view, double prize) {
    auto label = outlined(view, i18n_.t("prize"), kPrizeSize, ui_.text.yellowColor);
    label->x = kTitleX + label->contentWidth() / 2;
    label->y = kPrizeY;

    // In the game's number style, ending where the object icon begins and
    // shrunk to keep clear of the label.
    auto amount =
        display_.newText(&view, format::countText(prize), kAmountRight, kPrizeY, ui_.primaryFont, kAmountSize);
    amount->anchorX = 1;
    amount->color = ui_.text.darkColor;
    shrinkToFit(*amount, kAmountRight - (kTitleX + label->contentWidth() + kPrizeGap));

    auto object = display_.newImageRect(&view, image("more/object_small.png"), kObjectIconSize, kObjectIconSize);
    object->x = kAmountRight + kObjectIconGap + kObjectIconSize / 2;
    object->y = kPrizeY;
}

void AdRowView::mark(engine::Group& view, const std::string& file, double rowWidth) {
    auto shown = display_.newImageRect(&view, image(file), kMarkSize, kMarkSize);
    // The action rows pass their box width of 259, giving x = 234; a promotion passes the panel's
    // width.
    shown->x = rowWidth - kMarkFromRight;
    shown->y = kRowHeight / 2;
    shown->tint = kMarkTint;
    shown->alpha = kMarkAlpha;
}

} // namespace vorpido
