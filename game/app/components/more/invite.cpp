#include "game/app/components/more/invite.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "game/app/Game.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/Utility.hpp"
#include "game/support/facebookWrapper.hpp"

#include <algorithm>

namespace vorpido {
namespace {
constexpr double kHeadHeight = 217, kOverHead = 30; // the page starts 30 units above the head's bottom
constexpr double kPromptPictureWidth = 64, kPromptPictureHeight = 138, kPromptPictureAboveCentre = 20;
constexpr double kPromptTextBelowTop = 40, kPromptTextWidth = 230, kPromptGap = 6;
constexpr double kLoginWidth = 140, kLoginHeight = 31, kLoginBelowPicture = 100;
constexpr double kPleaseWaitBelowCentre = 50;
constexpr double kSendWidth = 97, kSendHeight = 43, kSendFromRight = 60, kSendAboveBottom = 90;
// An invited friend earns one level of the cursor item, for nothing.
constexpr int kCursorItem = 3;
constexpr double kCursorEffect = 0.1;

// Headers, then a row per score, then a row per friend, then room to scroll
// the last friend clear of the invite button and the banner beneath it;
// `index` is into the kept list.
enum class RowKind { ScoresHeader, Score, FriendsHeader, Friend, Room };
constexpr double kRoomBelowFriends = 120;
struct InviteRow {
    RowKind kind;
    // Stays 0 for the headers and the room, whose drawing never reads it.
    std::size_t index = 0;
};

const engine::Color kClear{1, 1, 1, 0};

// An answer without a list counts as an empty one. A "list" that is not an array passes through
// here, and the entry readers turn it into no entries.
nlohmann::json listIn(const nlohmann::json& result) { return result.value("list", nlohmann::json::array()); }

} // namespace

Invite::Invite(Game& game)
    : MoreList(game.runtime.display(), game.runtime.transitions()),
      game_(game),
      rows_(game.viewKit(), game.networkImage(), game.facebookWrapper(), game.rewardHelper()) {}

void Invite::renderList(engine::Group& parent) {
    engine::Group& page = newListGroup(parent);
    page_ = &page;
    const double gap = game_.device().verticalGap;
    top_ = kHeadHeight - gap - kOverHead;
    height_ = display_.contentHeight() + gap - top_;
    const double width = game_.settings().ui.moreWidth;
    newBacking(page, width, top_, height_, game_.utility());

    // Its place in the page now, its texts measured when the panel first opens.
    loginPrompt_ = display_.newGroup(&page);
    if (game_.settingsModel().isFacebookLogin()) load();
}

void Invite::renderLoginPrompt() {
    const auto& ui = game_.settings().ui;
    const double centreX = ui.moreWidth / 2, centreY = top_ + height_ / 2;
    const double pictureY = centreY - kPromptPictureAboveCentre, loginY = pictureY + kLoginBelowPicture;
    display_.newRect(loginPrompt_.get(), centreX, centreY, ui.moreWidth, height_)->fill = ui.text.whiteColor;

    auto picture =
        display_.newImageRect(loginPrompt_.get(), assetPath::image(game_.variant, "rank/facebook_default.png"),
                              kPromptPictureWidth, kPromptPictureHeight);
    picture->x = centreX;
    picture->y = pictureY;

    OutlineTextOptions text;
    text.parent = loginPrompt_.get();
    text.text = game_.i18n().t("facebookbeforelogintext");
    text.fontSize = 20;
    text.width = kPromptTextWidth;
    text.innerColor = ui.text.whiteColor;
    text.lineColor = ui.text.lineColor;
    auto prompt = game_.outlineText().newOutlineTextP(text);
    prompt->x = centreX;
    prompt->y = top_ + kPromptTextBelowTop;

    fitBetween(*picture, prompt->y + prompt->contentHeight() / 2, loginY - kLoginHeight / 2);

    auto login =
        engine::newImageButton(display_, loginPrompt_.get(),
                               {assetPath::image(game_.variant, "rank/btn_login_on.png"),
                                assetPath::image(game_.variant, "rank/btn_login_off.png"), kLoginWidth, kLoginHeight});
    login->name = "invite.login";
    login->x = centreX;
    login->y = loginY;
    login->tapHandler = [this](engine::TapEvent&) {
        load();
        return true;
    };
}

// On a short screen the wrapped text runs into the picture: the picture then
// shrinks into the room left between the text and the login button.
void Invite::fitBetween(engine::DisplayObject& picture, double textBottom, double buttonTop) {
    const double top = textBottom + kPromptGap, bottom = buttonTop - kPromptGap;
    // For a picture centred at 200 its upper edge is 200 - 69 = 131. Text ending at 120 gives a
    // top of 126 and changes nothing. Text ending at 140 gives 146, and with the button's edge at
    // 284.5 the bottom is 278.5, so the picture is scaled to 132.5 / 138, about 0.96, and centred
    // at 212.25. Without room the scale stops at 0 instead of turning negative.
    if (picture.y - kPromptPictureHeight / 2 >= top) return;
    picture.setScale(std::max(bottom - top, 0.0) / kPromptPictureHeight);
    picture.y = (top + bottom) / 2;
}

// A sign-in the player gave up on never answers, so another tap may try
// again; the first answer fills the page and later ones are let go.
void Invite::load() {
    // WaitingForScores does not block a new request, so several may be open at once; onScores() is
    // what keeps a second answer from building a second list.
    if (load_ == Load::Answered) return;
    load_ = Load::WaitingForScores;
    game_.facebookWrapper().getScores([this](const nlohmann::json& result) { onScores(result); });
}

void Invite::onScores(const nlohmann::json& result) {
    if (load_ == Load::Answered) return;
    load_ = Load::Answered;
    const double width = game_.settings().ui.moreWidth;
    engine::TableViewOptions options;
    options.width = width;
    options.height = height_;
    options.noLines = true;
    options.onRowRender = [this](engine::TableRow& row) { renderRow(row); };
    options.onRowTap = [this](engine::TableRow& row) { onRowTap(row); };
    list_ = engine::newTableView(display_, game_.runtime.scheduler(), page_, std::move(options));
    list_->name = "invite";
    list_->x = width / 2;
    list_->y = top_ + height_ / 2;
    // A failed request leaves the empty list until the next start.
    if (result.value("state", "") != "success") return;

    scores_ = scoreEntriesFrom(listIn(result));
    const auto& ui = game_.settings().ui;
    pleaseWait_ = display_.newText(page_, "Please wait", ui.moreWidth / 2,
                                   display_.contentCenterY() + kPleaseWaitBelowCentre, ui.primaryFont, 20);
    pleaseWait_->color = ui.text.darkColor;
    pleaseWait_->name = "invite.wait";
    game_.facebookHelper().getAllFriends([this](const nlohmann::json& answer) {
        friends_ = friendEntriesFrom(listIn(answer));
        fill();
        pleaseWait_->removeSelf();
        pleaseWait_.reset();
    });
}

void Invite::fill() {
    // Runs once per page: the prompt is dereferenced here and its pointer is then cleared.
    loginPrompt_->removeSelf();
    loginPrompt_.reset();
    const auto row = [this](double height, RowKind kind, std::size_t index = 0) {
        const bool isHeader = kind == RowKind::ScoresHeader || kind == RowKind::FriendsHeader;
        list_->insertRow({height, isHeader, kClear, InviteRow{kind, index}});
    };
    // The order of insertion is the order on screen. Two scores and three friends make eight rows
    // with a total height of 2 * 42 + 5 * 60 + 120 = 504.
    row(InviteRows::kHeaderHeight, RowKind::ScoresHeader);
    for (std::size_t i = 0; i < scores_.size(); ++i) row(InviteRows::kRowHeight, RowKind::Score, i);
    row(InviteRows::kHeaderHeight, RowKind::FriendsHeader);
    for (std::size_t i = 0; i < friends_.size(); ++i) row(InviteRows::kRowHeight, RowKind::Friend, i);
    row(kRoomBelowFriends, RowKind::Room);
    // onRowTap() uses the button without a null check, so it has to exist before the new rows can
    // be tapped.
    renderInviteButton();
}

void Invite::refresh() {
    if (loginPrompt_ && loginPrompt_->children().empty()) renderLoginPrompt();
    if (list_) list_->reloadData();
}

void Invite::renderRow(engine::TableRow& row) {
    // The cast throws if the row holds another type, so every row put into this list must carry an
    // InviteRow, as those from fill() do.
    const auto& drawn = std::any_cast<const InviteRow&>(row.params);
    engine::Group& view = *row.view;
    switch (drawn.kind) {
    case RowKind::ScoresHeader: rows_.renderHeader(view, game_.i18n().t("yourranking"), [this] { hideList(); }); break;
    case RowKind::Score: rows_.renderScore(view, scores_.at(drawn.index)); break;
    // The empty function leaves this header without a close button; only the first header can hide
    // the list.
    case RowKind::FriendsHeader: rows_.renderHeader(view, game_.i18n().t("callingallfriends"), {}); break;
    case RowKind::Friend: rows_.renderFriend(view, friends_.at(drawn.index)); break;
    case RowKind::Room: break;
    }
}

void Invite::onRowTap(engine::TableRow& row) {
    const auto& tapped = std::any_cast<const InviteRow&>(row.params);
    if (tapped.kind == RowKind::Friend) {
        FriendEntry& person = friends_.at(tapped.index);
        if (!person.isInvited) {
            person.isSelected = !person.isSelected;
            // isSelected is the lasting state. A row without a view needs no update here, as
            // renderFriend() reads the flag when the row is drawn again.
            if (row.view) InviteRows::showTick(*row.view, person.isSelected);
        }
    }
    showInviteButtonWhileTicked();
}

void Invite::showInviteButtonWhileTicked() {
    // With no friends at all this is false, and the button stays hidden.
    inviteButton_->isVisible =
        std::any_of(friends_.begin(), friends_.end(), [](const FriendEntry& f) { return f.isSelected; });
}

void Invite::renderInviteButton() {
    const auto image = [this](const char* file) { return assetPath::image(game_.variant, file); };
    inviteButton_ = engine::newImageButton(
        display_, page_, {image("rank/btn_invite_on.png"), image("rank/btn_invite_off.png"), kSendWidth, kSendHeight});
    inviteButton_->name = "invite.send";
    inviteButton_->x = game_.settings().ui.moreWidth - kSendFromRight;
    inviteButton_->y = display_.contentHeight() + game_.device().verticalGap - kSendAboveBottom;
    inviteButton_->isVisible = false;
    inviteButton_->tapHandler = [this](engine::TapEvent&) {
        sendInvitations();
        return true;
    };
}

void Invite::sendInvitations() {
    std::vector<std::string> ids;
    for (const FriendEntry& person : friends_)
        if (person.isSelected) ids.push_back(person.id);
    if (ids.empty()) return;
    // The ids are captured by value, since the answer may come after this method has returned and
    // the ticks have changed.
    game_.facebookHelper().inviteFriendsByDialog(ids, [this, ids](const nlohmann::json& result) {
        if (result.value("status", "") == "success") onInvited(ids);
    });
}

// The friends the dialog was opened for, not whoever is ticked when it
// answers; one already invited by an earlier dialog earns nothing twice.
void Invite::onInvited(const std::vector<std::string>& ids) {
    std::vector<FriendEntry*> invited;
    for (const std::string& id : ids) {
        auto found = std::find_if(friends_.begin(), friends_.end(),
                                  [&id](const FriendEntry& f) { return f.id == id && !f.isInvited; });
        if (found != friends_.end()) invited.push_back(&*found);
    }
    if (invited.empty()) return;
    for (const FriendEntry* person : invited) {
        game_.friendModel().setInviteTime(person->id);
        ItemRecord freeLevel;
        freeLevel.id = kCursorItem;
        freeLevel.baseEffect = kCursorEffect;
        freeLevel.price = 0;
        game_.itemModel().levelUpItem(freeLevel);
    }
    for (FriendEntry* person : invited) {
        person->remainTime = game_.settings().levelDesign.inviteInterval - 1;
        person->isInvited = true;
        person->isSelected = false;
    }
    list_->reloadData();
    showInviteButtonWhileTicked();
    game_.runtime.services().analytics->designEvent("invite", static_cast<double>(friends_.size()), "invite");
}

} // namespace vorpido
