#include "game/app/components/more/adList.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/Game.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/NetworkImage.hpp"
#include "game/support/adHelper.hpp"

namespace vorpido {
namespace {
constexpr double kHeadHeight = 217, kOverHead = 30; // one unit below where the other lists begin
constexpr double kHeaderHeight = 32, kRowHeight = 60;
constexpr double kRewardDelayMs = 2000, kRedrawDelayMs = 1000;
} // namespace

AdList::AdList(Game& game)
    : game_(game),
      look_(game.runtime.display(), game.outlineText(), game.networkImage(), game.i18n(), game.settings().ui,
            game.variant) {}

void AdList::render(engine::Group& parent) {
    engine::Display& display = game_.runtime.display();
    const double verticalGap = game_.device().verticalGap;
    const double width = game_.settings().ui.moreWidth + 1;
    const double top = kHeadHeight - verticalGap - kOverHead + 1;
    const double height = display.contentHeight() + verticalGap - top;

    engine::TableViewOptions options;
    options.width = width;
    options.height = height;
    options.noLines = true;
    options.bottomInset = AdHelper::kBannerHeight;
    options.onRowRender = [this](engine::TableRow& row) { renderRow(row); };
    // A copy: the row may leave the list before the tap's work is done.
    options.onRowTap = [this](engine::TableRow& row) { tapRow(std::any_cast<AdRow>(row.params)); };
    list_ = engine::newTableView(display, game_.runtime.scheduler(), &parent, std::move(options));
    list_->name = "adList";
    list_->x = width / 2;
    list_->y = top + height / 2;

    SettingsModel& settings = game_.settingsModel();
    if (!settings.isFacebookShared() || !settings.isFacebookLiked()) {
        addRow(AdRowKind::SocialHeader);
        if (!settings.isFacebookShared()) addRow(AdRowKind::Share);
        if (!settings.isFacebookLiked()) addRow(AdRowKind::Like);
    }
    const std::vector<OfferRow> offers = validOffers(game_.adModel().getAllNewAds());
    if (!offers.empty()) addRow(AdRowKind::OffersHeader);
    for (const OfferRow& offer : offers) addRow(AdRowKind::Offer, offer);
    // It comes later, if at all, so its section always ends the list.
    game_.adHelper().getAdObject("appLift", [this](const AdObjectRecord& record) { addPromotion(record); });
}

void AdList::refresh() {
    if (list_) list_->reloadData();
}

// Keys count up from 1 and are not reused. For a player who has neither shared nor liked, the
// social header gets 1, share 2, like 3 and the offers' header, if there are offers, 4. The list
// must exist already.
void AdList::addRow(AdRowKind kind, OfferRow offer, PromotionRow promotion) {
    AdRow row{kind, nextKey_++, std::move(offer), std::move(promotion)};
    const double height = row.isHeader() ? kHeaderHeight : kRowHeight;
    // Braces evaluate from left to right, so isHeader() is read before the row is moved away.
    list_->insertRow({height, row.isHeader(), {1, 1, 1, 0}, std::move(row)});
}

void AdList::addPromotion(const AdObjectRecord& record) {
    std::optional<PromotionRow> promotion = promotionFrom(record.ad);
    // The first usable promotion wins. A malformed one leaves the flag unset, so a later answer
    // could still fill the section.
    if (hasPromotion_ || !promotion || !list_) return;
    hasPromotion_ = true;
    // The clock in whole milliseconds names the icon's file: 5321.7 gives 5321.png. The name has
    // to be set before addRow() takes the promotion into its row.
    const auto sinceStart = static_cast<long long>(game_.runtime.scheduler().nowMs());
    promotion->iconFile = std::to_string(sinceStart) + ".png";
    addRow(AdRowKind::PromotionHeader);
    addRow(AdRowKind::Promotion, {}, std::move(*promotion));
    addRow(AdRowKind::Empty);
}

std::vector<AdRow> AdList::rows() const {
    std::vector<AdRow> found;
    if (!list_) return found;
    for (int index = 1; index <= list_->rowCount(); ++index)
        found.push_back(std::any_cast<AdRow>(list_->row(index)->params));
    return found;
}

std::optional<double> AdList::prizeOf(const AdRow& row) const {
    const RewardHelper& rewards = game_.rewardHelper();
    switch (row.kind) {
    case AdRowKind::Share:
    case AdRowKind::Like: return rewards.getAdRewardValue(game_.settings().levelDesign.baseFacebookReward);
    case AdRowKind::Offer:
        // Elsewhere an offer is a plain link.
        if (!game_.device().android) return std::nullopt;
        return rewards.getMaximumReward(row.offer.baseReward, row.offer.multiplier);
    default: return std::nullopt;
    }
}

std::string AdList::titleOf(const AdRow& row) const {
    const I18n& i18n = game_.i18n();
    const std::string& objects = game_.settings().ui.pluralObjectName;
    switch (row.kind) {
    case AdRowKind::SocialHeader: return i18n.t("facebooktitle") + objects;
    case AdRowKind::OffersHeader:
        return game_.device().android ? i18n.t("downloadforreward") + objects : i18n.t("downloadmoregames");
    case AdRowKind::PromotionHeader: return i18n.t("ourchoice");
    case AdRowKind::Share: return i18n.t("sharetofacebook");
    case AdRowKind::Like: return i18n.t("likeonfacebook");
    case AdRowKind::Offer: return row.offer.name;
    case AdRowKind::Promotion: return row.promotion.headline;
    case AdRowKind::Empty: return {};
    }
    return {};
}

void AdList::renderRow(engine::TableRow& tableRow) {
    // A reference, so drawing makes no copy of the row. The cast throws on any other type;
    // addRow() fills params, and always with an AdRow.
    const auto& row = std::any_cast<const AdRow&>(tableRow.params);
    engine::Group& view = *tableRow.view;
    switch (row.kind) {
    case AdRowKind::SocialHeader:
    case AdRowKind::OffersHeader:
    case AdRowKind::PromotionHeader: look_.header(view, titleOf(row)); break;
    case AdRowKind::Share:
        look_.actionRow(view, {"more/share.png", 50, 50, titleOf(row), 15, 160, prizeOf(row)});
        break;
    case AdRowKind::Like: look_.actionRow(view, {"more/like.png", 50, 40, titleOf(row), 15, 165, prizeOf(row)}); break;
    case AdRowKind::Offer: {
        const std::string icon = "ownAd/" + NetworkImage::safeFileName(row.offer.imagePath);
        look_.actionRow(view, {icon, 50, 50, titleOf(row), 14, 160, prizeOf(row)});
        break;
    }
    case AdRowKind::Promotion: look_.promotionRow(view, row.promotion); break;
    case AdRowKind::Empty: look_.emptyRow(view); break;
    }
}

void AdList::tapRow(const AdRow& row) {
    // Like and offer rows enter this set on the tap that starts their reward, since they stay on
    // screen until it is paid. Shares and promotions are not entered and can be tapped again.
    if (taken_.contains(row.key)) return;
    switch (row.kind) {
    case AdRowKind::Like: like(row); break;
    case AdRowKind::Share: share(row); break;
    case AdRowKind::Offer: takeOffer(row); break;
    case AdRowKind::Promotion: openPromotion(row); break;
    default: break;
    }
}

// Rewarded whether or not the player liked anything on the page.
void AdList::like(const AdRow& row) {
    taken_.insert(row.key);
    game_.facebookHelper().openPage();
    grants_.push_back(game_.runtime.scheduler().after(kRewardDelayMs, [this, key = row.key] {
        game_.settingsModel().setFacebookLiked();
        grant(game_.rewardHelper().getAdRewardValue(game_.settings().levelDesign.baseFacebookReward));
        removeRow(key);
    }));
}

// Rewarded only once the post went out. A post that fails says nothing, so
// the row stays tappable; a second success finds the row gone and pays nothing.
void AdList::share(const AdRow& row) {
    game_.facebookHelper().postToFacebookFeed([this, key = row.key] {
        if (indexOf(key) == 0 || game_.settingsModel().isFacebookShared()) return;
        grant(game_.rewardHelper().getAdRewardValue(game_.settings().levelDesign.baseFacebookReward));
        game_.settingsModel().setFacebookShared();
        removeRow(key);
    });
}

// Opening the store link counts as taking the offer up; a link that cannot
// be opened leaves the row and pays nothing.
void AdList::takeOffer(const AdRow& row) {
    if (!game_.runtime.services().system->openURL(row.offer.url)) return;
    taken_.insert(row.key);
    grants_.push_back(game_.runtime.scheduler().after(kRewardDelayMs, [this, row] {
        // Priced at payout, two seconds after the tap. Off Android there is no reward: nothing is
        // granted, but the offer is still marked installed and its row removed.
        const std::optional<double> reward = prizeOf(row);
        if (reward) grant(*reward);
        game_.adModel().setAdInstalled(row.offer.id);
        removeRow(row.key);
        game_.runtime.services().analytics->designEvent("fakeAd", reward, "ad");
    }));
}

// Only web addresses: a promotion is outside text.
void AdList::openPromotion(const AdRow& row) {
    if (isWebLink(row.promotion.clickUrl)) game_.runtime.services().system->openURL(row.promotion.clickUrl);
}

void AdList::grant(double amount) {
    game_.objectModel().addObjectCount(amount, false, false, true);
    game_.rewardHelper().showNativeReward(amount);
}

void AdList::removeRow(int key) {
    if (const int index = indexOf(key)) list_->deleteRow(index);
    redraw_ = game_.runtime.scheduler().after(kRedrawDelayMs, [this] { refresh(); });
}

// Positions start at 1, which leaves 0 free for "not found". They shift as rows leave: once key 2
// is deleted, key 5 moves from position 5 to 4, so a position must be looked up right before use.
int AdList::indexOf(int key) const {
    for (int index = 1; list_ && index <= list_->rowCount(); ++index)
        if (std::any_cast<const AdRow&>(list_->row(index)->params).key == key) return index;
    return 0;
}

} // namespace vorpido
