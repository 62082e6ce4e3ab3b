#include "game/app/components/more.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/components/more/moreList.hpp"
#include "game/app/components/more/morePage.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/Variant.hpp"
#include "game/config/settings.hpp"
#include "game/support/Audio.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/Logger.hpp"
#include "game/support/gnHelper.hpp"

namespace vorpido {
namespace {
constexpr double kHeadHeight = 217;
constexpr double kHeadlineBelowCentre = 15, kButtonsBelowCentre = 40, kCreditBelowCentre = 100;
constexpr double kBodyOverHead = 30; // the body and the lists begin 30 units above the head's bottom
constexpr double kSwitchSize = 40, kSwitchFromRight = 40, kSwitchY = 30;
constexpr double kButtonWidth = 79, kButtonHeight = 62;
constexpr double kShadowWidth = 30, kShadowHeight = 570;
constexpr const char* kCredit = "Icons and sounds made in-house for this game";
} // namespace

More::More(ViewKit kit, MoreActions actions, MorePages pages) : kit_(kit), actions_(actions), pages_(pages) {}

engine::GroupPtr More::init() {
    engine::Display& display = kit_.runtime.display();
    group_ = display.newGroup();
    // Closed: wholly under the game screen, out of touch and drawing. Its
    // lists render their rows when it is first shown.
    group_->isVisible = false;
    originalX_ = group_->x;
    const double headCentreY = kHeadHeight / 2 - kit_.device.verticalGap; // its top at the visible top
    renderHead(*group_, headCentreY);
    renderBody(*group_, headCentreY);
    if (pages_.adList) pages_.adList->render(*group_);
    if (pages_.statistic) pages_.statistic->renderList(*group_);
    if (pages_.invite) pages_.invite->renderList(*group_);

    const double width = kit_.settings.ui.moreWidth;
    auto shadow = display.newImageRect(group_.get(), assetPath::image(kit_.variant, "more/screen_shadow.png"),
                                       kShadowWidth, kShadowHeight);
    shadow->x = width - kShadowWidth / 2;
    shadow->y = display.contentCenterY();
    return group_;
}

void More::renderHead(engine::Group& group, double headCentreY) {
    engine::Display& display = kit_.runtime.display();
    const double width = kit_.settings.ui.moreWidth;
    auto head = display.newImageRect(&group, assetPath::image(kit_.variant, "more/panel_top.png"), width, kHeadHeight);
    head->x = width / 2;
    head->y = headCentreY;
    newEmbossedText(group, kit_.i18n.t("moretoptext"), width / 2, headCentreY + kHeadlineBelowCentre);
    renderVolumeSwitch(group);
    renderButtons(group, headCentreY + kButtonsBelowCentre);
}

// Pressed into the counter: a dark copy above left, a light one below right.
void More::newEmbossedText(engine::Group& group, const std::string& text, double x, double y) {
    engine::Display& display = kit_.runtime.display();
    const std::string& font = kit_.settings.ui.primaryFont;
    const double size = 20;
    auto shadow = display.newText(&group, text, x - 1, y - 1, font, size);
    shadow->color = engine::Color::gray(0, 0.6f);
    auto highlight = display.newText(&group, text, x + 1, y + 1, font, size);
    highlight->color = engine::Color::gray(1, 0.5f);
    auto face = display.newText(&group, text, x, y, font, size);
    face->color = kit_.settings.ui.text.whiteColor;
}

void More::renderVolumeSwitch(engine::Group& group) {
    const SpriteSheetModule& descriptor = actions_.variantModules.volumeSheet;
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->path = assetPath::image(kit_.variant, "more/sheet/sheet_img.png");
    sheet->frames = descriptor.getSheet().frames;
    engine::SwitchOptions options;
    options.sheet = sheet;
    options.onFrame = descriptor.getFrameIndex("btn_volume_on") - 1; // the sheet counts frames from 1
    options.offFrame = descriptor.getFrameIndex("btn_volume_off") - 1;
    options.width = options.height = kSwitchSize;
    options.initialSwitchState = true;
    volumeSwitch_ = engine::newSwitch(kit_.runtime.display(), &group, options);
    volumeSwitch_->name = "more.volume";
    volumeSwitch_->x = kit_.settings.ui.moreWidth - kSwitchFromRight;
    volumeSwitch_->y = kSwitchY;
    volumeSwitch_->onPress = [this](bool) { toggleVolume(); };
    // A game saved with the sound off starts muted.
    applyVolume();
}

void More::renderButtons(engine::Group& group, double y) {
    engine::Display& display = kit_.runtime.display();
    const double width = kit_.settings.ui.moreWidth;
    const auto button = [&](const char* name, const std::string& stem, double x, std::function<void()> onTap) {
        const std::string folder = "more/btn_" + stem;
        auto made =
            engine::newImageButton(display, &group,
                                   {assetPath::image(kit_.variant, folder + "_on.png"),
                                    assetPath::image(kit_.variant, folder + "_off.png"), kButtonWidth, kButtonHeight});
        made->name = name;
        made->x = x;
        made->y = y;
        made->tapHandler = [onTap = std::move(onTap)](engine::TapEvent&) {
            onTap();
            return true;
        };
    };
    button("more.leaderboards", "leaderboard", width / 6, [this] { openLeaderboards(); });
    button("more.statistics", "stat", width / 2, [this] { toggleList(pages_.statistic, pages_.invite); });
    button("more.invitations", "invite", 5 * width / 6, [this] { toggleList(pages_.invite, pages_.statistic); });
}

void More::renderBody(engine::Group& group, double headCentreY) {
    engine::Display& display = kit_.runtime.display();
    const double width = kit_.settings.ui.moreWidth;
    const double top = headCentreY + kHeadHeight / 2 - kBodyOverHead;
    const double bottom = display.contentHeight() + kit_.device.verticalGap;
    auto body = display.newRect(&group, width / 2, (top + bottom) / 2, width, bottom - top);
    body->fill = MoreList::kBodyColor;

    auto credit =
        display.newText(&group, kCredit, width / 2, headCentreY + kCreditBelowCentre, kit_.settings.ui.primaryFont, 10);
    credit->color = kit_.settings.ui.text.darkColor;
}

void More::refresh() {
    if (pages_.adList) pages_.adList->refresh();
    if (pages_.invite) pages_.invite->refresh();
    if (pages_.statistic) pages_.statistic->refresh();
}

void More::toggleVolume() {
    actions_.settingsModel.toggleVolume();
    applyVolume();
}

// The saved setting leads; the sound and the switch are brought in line with it.
void More::applyVolume() {
    const bool on = actions_.settingsModel.isVolumeOn();
    if (kit_.audio.isMuted() == on) kit_.audio.toggleMute();
    if (volumeSwitch_) volumeSwitch_->setState(on);
}

void More::openLeaderboards() {
    // Android asks the player to sign in first, and opens the boards whatever the answer.
    if (kit_.device.platformName == "Android" && !actions_.settingsModel.isGoogleLogin()) {
        actions_.gnHelper.login([this](const engine::GameNetworkAnswer& answer) {
            logAnswer(answer);
            actions_.gnHelper.show("leaderboards");
        });
        return;
    }
    actions_.gnHelper.show("leaderboards");
}

void More::logAnswer(const engine::GameNetworkAnswer& answer) {
    actions_.logger.info(std::string("isError: ") + (answer.isError ? "true" : "false"));
    actions_.logger.info("errorMessage: " + answer.errorMessage);
    actions_.logger.info("data: " + answer.data);
}

// With the statistics in front, a tap on invitations shows the invitations and hides the
// statistics; a second tap only hides the invitations, which uncovers the offer list. hideList()
// is also called on a list that was not showing.
void More::toggleList(MoreList* list, MoreList* other) {
    if (list && list->isShowingList()) {
        list->hideList();
        return;
    }
    if (list) list->showList();
    if (other) other->hideList();
}

} // namespace vorpido
