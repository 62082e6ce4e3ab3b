#include "game/app/components/more/inviteRows.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/NetworkImage.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/facebookWrapper.hpp"
#include "game/support/format.hpp"
#include "game/support/shrinkToFit.hpp"

namespace vorpido {
namespace {
// Half of the 60 unit row, so 30. Score rows put the name at 20 and the score at 40; friend rows
// have lines at 15, 30 and 50.
constexpr double kMiddle = InviteRows::kRowHeight / 2;
constexpr double kBoxWidth = 259;
constexpr double kCloseRightOfCentre = 100, kCloseSize = 30;
constexpr double kPictureX = 32, kPictureSize = 50;
constexpr int kPicturePixels = 100; // twice the shown size, for sharp pictures on dense screens
constexpr double kNameX = 67, kRightMargin = 5;
constexpr double kScoreNameAbove = 10, kScoreBelow = 10, kScoreFromRight = 65, kUnitFromRight = 60;
constexpr double kFriendNameAbove = 15, kInviteLineBelowName = 15, kAcceptLineBelowInvite = 20;
constexpr double kLabelsFromRight = 60, kIconGap = 1;
constexpr double kCursorIconSize = 20, kObjectIconSize = 18;
constexpr double kTickWidth = 41, kTickHeight = 32;
} // namespace

std::string InviteRows::image(const std::string& file) const { return assetPath::image(kit_.variant, file); }

void InviteRows::renderHeader(engine::Group& view, const std::string& title, std::function<void()> onClose) {
    engine::Display& display = kit_.runtime.display();
    const double width = kit_.settings.ui.moreWidth, centreY = kHeaderHeight / 2;
    auto bar = display.newImageRect(&view, image("more/bar_title.png"), width, kHeaderHeight);
    bar->x = width / 2;
    bar->y = centreY;
    auto text = newOutlined(view, title, 18, true);
    text->x = width / 2;
    text->y = centreY;
    if (!onClose) return;
    auto close = engine::newImageButton(
        display, &view, {image("more/btn_close_on.png"), image("more/btn_close_off.png"), kCloseSize, kCloseSize});
    close->name = "invite.close";
    close->x = width / 2 + kCloseRightOfCentre;
    close->y = centreY;
    close->tapHandler = [onClose = std::move(onClose)](engine::TapEvent&) {
        onClose();
        return true;
    };
}

void InviteRows::renderScore(engine::Group& view, const ScoreEntry& entry) {
    const auto& ui = kit_.settings.ui;
    newBox(view);
    newPicture(view, entry.userId, false);
    newName(view, entry.name, kNameX, kMiddle - kScoreNameAbove, ui.moreWidth - kRightMargin - kNameX);
    if (!entry.score) return;
    const double y = kMiddle + kScoreBelow;
    auto score = kit_.runtime.display().newText(&view, format::amountText(*entry.score / 10),
                                                ui.moreWidth - kScoreFromRight, y, ui.primaryFont, 15);
    score->anchorX = 1;
    score->color = ui.text.darkColor;
    auto unit = newOutlined(view, ui.shortOpsText, 15, true);
    unit->x = ui.moreWidth - kUnitFromRight + unit->contentWidth() / 2;
    unit->y = y;
}

void InviteRows::renderFriend(engine::Group& view, const FriendEntry& person) {
    engine::Display& display = kit_.runtime.display();
    const auto& ui = kit_.settings.ui;
    const I18n& i18n = kit_.i18n;
    newBox(view);
    newPicture(view, person.id, true);
    const double nameY = kMiddle - kFriendNameAbove, inviteY = nameY + kInviteLineBelowName;
    newName(view, person.firstName, kNameX, nameY, ui.moreWidth - kRightMargin - kNameX);

    if (person.remainTime > 0) {
        const format::TimeParts wait = format::formatTimeFromSec(person.remainTime);
        auto text = display.newText(&view, i18n.t("waittoinvite", wait.hour, wait.min), ui.moreWidth - kRightMargin,
                                    inviteY, ui.primaryFont, 15);
        text->anchorX = 1;
        text->color = ui.text.lightGrayColor;
    } else {
        newRewardLine(view, "+1", "more/cursor.png", kCursorIconSize, ": " + i18n.t("invite"), false, inviteY);
    }
    newRewardLine(view, format::countText(rewardHelper_.getFacebookAcceptedReward()), "more/object_small.png",
                  kObjectIconSize, ": " + i18n.t("accepted"), true, inviteY + kAcceptLineBelowInvite);

    auto tick = display.newImageRect(&view, image("rank/tick.png"), kTickWidth, kTickHeight);
    tick->name = kTickName;
    tick->x = kPictureX;
    tick->y = kMiddle;
    tick->isVisible = person.isSelected;
}

// By hand: a name search passes over hidden objects, and an unticked tick is one.
void InviteRows::showTick(engine::Group& view, bool shown) {
    for (const auto& child : view.children())
        if (child->name == kTickName) child->isVisible = shown;
}

void InviteRows::newBox(engine::Group& view) {
    auto box = kit_.runtime.display().newImageRect(&view, image("rank/box_off.png"), kBoxWidth, kRowHeight);
    box->x = kit_.settings.ui.moreWidth / 2;
    box->y = kMiddle;
}

// A placeholder until the picture arrives; a picture that never comes leaves it there.
void InviteRows::newPicture(engine::Group& view, const std::string& userId, bool masked) {
    engine::Display& display = kit_.runtime.display();
    auto picture = display.newGroup(&view);
    picture->x = kPictureX;
    picture->y = kMiddle;
    if (masked) picture->mask = display.newMask(image("rank/photo_mask.png"));
    display.newImageRect(picture.get(), image("rank/photo_default.png"), kPictureSize, kPictureSize);
    if (userId.empty()) return;
    networkImage_.newImage(picture, facebookWrapper_.getImageLink(userId, kPicturePixels), userId + ".png", 0, 0,
                           kPictureSize, kPictureSize);
}

void InviteRows::newName(engine::Group& view, const std::string& text, double left, double y, double room) {
    if (text.empty()) return;
    auto name = newOutlined(view, text, 15, false);
    shrinkToFit(*name, room);
    // Outlined texts are placed by their centre; this lines up the left edge.
    name->x = left + name->contentWidth() / 2;
    name->y = y;
}

engine::GroupPtr InviteRows::newOutlined(engine::Group& view, const std::string& text, double size, bool yellow) {
    const auto& colours = kit_.settings.ui.text;
    OutlineTextOptions options;
    options.parent = &view;
    options.text = text;
    options.fontSize = size;
    options.innerColor = yellow ? colours.yellowColor : colours.whiteColor;
    options.lineColor = colours.lineColor;
    return kit_.outlineText.newOutlineTextP(options);
}

void InviteRows::newRewardLine(engine::Group& view, const std::string& value, const std::string& icon, double iconSize,
                               const std::string& label, bool yellowLabel, double y) {
    engine::Display& display = kit_.runtime.display();
    const auto& ui = kit_.settings.ui;
    const double labelsLeft = ui.moreWidth - kLabelsFromRight;
    auto valueText = display.newText(&view, value, labelsLeft - 2 * kIconGap - iconSize, y, ui.primaryFont, 15);
    valueText->anchorX = 1;
    valueText->color = ui.text.darkColor;
    auto iconImage = display.newImageRect(&view, image(icon), iconSize, iconSize);
    iconImage->x = labelsLeft - kIconGap - iconSize / 2;
    iconImage->y = y;
    auto labelText = newOutlined(view, label, 10, yellowLabel);
    labelText->x = labelsLeft + labelText->contentWidth() / 2;
    labelText->y = y;
}

} // namespace vorpido
