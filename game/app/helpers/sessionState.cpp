/*
 * Reads the state of the running game into one JSON object. of() takes single values straight from
 * the models, controllers and components, and small helpers turn the lists into nested objects and
 * arrays. Part of the state is what the models hold and part is what the screen shows, so the two
 * can be compared. The counts that need a built view are 0 until the controller has one.
 */
#include "game/app/helpers/sessionState.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"
#include "game/app/components/more.hpp"
#include "game/app/components/more/adList.hpp"
#include "game/app/components/more/invite.hpp"
#include "game/app/components/more/statistic.hpp"
#include "game/app/components/targetBar.hpp"
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/controllers/gameController.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/views/gameView.hpp"

#include <algorithm>

namespace vorpido::sessionState {
namespace {

nlohmann::json levels(Game& game) {
    nlohmann::json levels = nlohmann::json::object();
    // JSON object keys are strings, so the id is converted; item 3 without a stored level becomes
    // "3": 0, not a missing key.
    for (const ItemRecord& item : game.itemModel().getAllItems())
        levels[std::to_string(item.id)] = item.level.value_or(0);
    return levels;
}

nlohmann::json overlayName(Game& game) {
    const engine::Scene* overlay = game.runtime.scenes().overlay();
    // No overlay gives null, which cannot be mistaken for a scene's name. Both branches are
    // wrapped because a string and nullptr have no common type.
    return overlay ? nlohmann::json(overlay->name()) : nlohmann::json(nullptr);
}

int fallingOnScreen(const GameView& view) {
    // Removed objects can still sit in the view's list, so its size alone could be too high.
    return static_cast<int>(std::count_if(view.droppingObjects().begin(), view.droppingObjects().end(),
                                          [](const FallingObjectPtr& object) { return !object->isRemoved(); }));
}

// What the statistics list shows, by name.
nlohmann::json shownStatistics(const Statistic& statistic) {
    // Starting from object() makes an empty list come out as {} instead of null. If two entries
    // shared a name, the later value would replace the earlier.
    nlohmann::json shown = nlohmann::json::object();
    for (const StatisticEntry& entry : statistic.shownEntries()) shown[entry.name] = entry.value;
    return shown;
}

const char* rowName(AdRowKind kind) {
    // The three headers share one word, and the title tells them apart. With no default case,
    // compilers can warn when a new kind is left out; the return after the switch covers values
    // outside the enum.
    switch (kind) {
    case AdRowKind::SocialHeader:
    case AdRowKind::OffersHeader:
    case AdRowKind::PromotionHeader: return "header";
    case AdRowKind::Share: return "share";
    case AdRowKind::Like: return "like";
    case AdRowKind::Offer: return "offer";
    case AdRowKind::Promotion: return "promotion";
    case AdRowKind::Empty: return "empty";
    }
    return "";
}

// What the offer list holds, row by row: its kind, title and prize.
nlohmann::json shownOffers(const AdList& list) {
    nlohmann::json shown = nlohmann::json::array();
    for (const AdRow& row : list.rows()) {
        // Keys are present only where they apply: the title is left out for an empty row, the
        // prize where the list gives none, and the id for all but offers. A reader must test for a
        // key before using it.
        nlohmann::json entry = {{"row", rowName(row.kind)}};
        if (row.kind != AdRowKind::Empty) entry["title"] = list.titleOf(row);
        if (const auto prize = list.prizeOf(row)) entry["prize"] = *prize;
        if (row.kind == AdRowKind::Offer) entry["id"] = row.offer.id;
        shown.push_back(std::move(entry));
    }
    return shown;
}

// What the invitation page holds: the scores loaded, each friend's tick and
// cool-down, and whether the invite button is shown.
nlohmann::json invitePage(const Invite& invite) {
    // Starts as an array, so a page without friends gives [] and not null.
    nlohmann::json friends = nlohmann::json::array();
    for (const FriendEntry& person : invite.friends())
        friends.push_back({{"id", person.id},
                           {"name", person.firstName},
                           {"remainTime", person.remainTime},
                           {"selected", person.isSelected},
                           {"invited", person.isInvited}});
    // Scores are reported only as a count, while friends are listed one by one. A brace list of
    // pairs that each begin with a string becomes a JSON object.
    return {{"scores", invite.scores().size()}, {"friends", friends}, {"inviteButton", invite.isInviteButtonShown()}};
}

} // namespace

nlohmann::json of(Game& game) {
    const GameView& view = game.gameView();
    // Guards only the cursor and falling counts at the end; the other values are read whether or
    // not the view is built.
    const bool built = game.gameController().currentView() != nullptr;
    // "ops" comes from the items now and "opsShown" is the last value the object model holds, so
    // they can differ between updates. The JSON type sorts its keys, so the printed order is
    // alphabetical and not the order written here.
    return {
        {"total", game.objectModel().getTotalObjectCount()},
        {"ops", game.itemModel().getOpsEffect()},
        {"opsShown", game.objectModel().lastOps()},
        {"multiplierPerTap", game.objectModel().multiplierPerTap()},
        {"tapMultiplier", game.itemModel().getMultiplierEffect()},
        {"fever", game.gameController().isFever()},
        {"countdown", game.timerMultiplierBar().countdownValue()},
        {"target", game.targetBar().currentValue()},
        {"levels", levels(game)},
        {"overlay", overlayName(game)},
        {"morePanel", view.isShowingMorePanel()},
        {"statisticList", game.statistic().isShowingList()},
        {"statistics", shownStatistics(game.statistic())},
        {"offerList", shownOffers(game.adList())},
        {"inviteList", game.invite().isShowingList()},
        {"invite", invitePage(game.invite())},
        {"volumeSwitch", game.more().isVolumeSwitchOn()},
        {"cursors", built ? view.visibleCursorCount() : 0},
        {"falling", built ? fallingOnScreen(view) : 0},
    };
}

} // namespace vorpido::sessionState
