#include "game/app/helpers/facebookHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/Game.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/paidRequestModel.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/format.hpp"

#include <algorithm>
#include <iostream>
#include <unordered_set>

namespace vorpido {
namespace {

// A page of requests, as the network lists them: an answer listing tens of
// thousands would otherwise build a delete and a save write as large.
constexpr std::size_t kMostRequestsARead = 100;

} // namespace

void FacebookHelper::init() { game_.facebookWrapper().init(game_.keys().FACEBOOK.APPID); }

std::string FacebookHelper::generateMessage() const {
    const I18n& i18n = game_.i18n();
    const double ops = game_.itemModel().getOpsEffect();
    std::string message = i18n.t("facebookshare1", format::countText(game_.objectModel().getTotalObjectCount()));
    if (ops > 0) message += i18n.t("facebookshare2", format::amountText(ops));
    return message + i18n.t("facebookshare3");
}

std::string FacebookHelper::generateCustomTitle() const {
    return game_.i18n().t("facebookcustomtitle", game_.keys().SHARELINK.URL);
}

FacebookWrapper::Params FacebookHelper::feedPost() const {
    const I18n& i18n = game_.i18n();
    return {
        {"message", generateCustomTitle()},
        {"name", generateMessage()},
        {"link", game_.keys().SHARELINK.URL},
        {"caption", i18n.t("facebookcaptiontext")},
        {"description", i18n.t("facebookdescriptiontext")},
        {"picture", game_.keys().SHARELINK.IMAGE},
    };
}

void FacebookHelper::postToFacebookFeed(std::function<void()> callback) {
    // The caller's callback is moved into the handler so that it lives as long as the pending
    // answer; an empty one is accepted.
    game_.facebookWrapper().postToFeed(feedPost(), [this, callback = std::move(callback)](const Result& result) {
        if (result.value("status", "") != "success") return;
        game_.settingsModel().setFacebookLogin();
        if (callback) callback();
    });
}

void FacebookHelper::getAllFriends(ResultCallback callback) {
    // With nobody to receive the list, neither the database nor the network is asked.
    if (!callback) return;
    auto stored = game_.friendModel().getAllFriends();
    // Stored friends answer at once and end the call here, so later changes to the friend list on
    // the network are not picked up while any are stored.
    if (!stored.empty()) return callback(withRemainTime(std::move(stored)));
    game_.facebookWrapper().fetchAllFriendsWithMobile([this, callback = std::move(callback)](const Result& result) {
        if (result.value("status", "") != "success") return;
        game_.settingsModel().setFacebookLogin();
        game_.friendModel().saveAllFriends(result.at("list"));
        // Read back from the model rather than taken from the answer, so that both paths hand over
        // records of the same shape.
        callback(withRemainTime(game_.friendModel().getAllFriends()));
    });
}

// Seconds until each friend may be invited again, all at one now.
FacebookHelper::Result FacebookHelper::withRemainTime(std::vector<Record> friends) const {
    const double now = static_cast<double>(game_.runtime.scheduler().calendarSeconds());
    const double interval = game_.settings().levelDesign.inviteInterval;
    Result list = Result::array();
    for (auto& person : friends) {
        person["remainTime"] = interval - (now - numberIn(person, "inviteTime"));
        list.push_back(std::move(person));
    }
    return {{"list", std::move(list)}};
}

void FacebookHelper::getAllAppRequests() {
    // A second read would list the same requests before the first deleted them.
    if (readingRequests_) return;
    readingRequests_ = true;
    game_.facebookWrapper().getAllAppRequests([this](const Result& result) { payForRequests(result); },
                                              [this] { readingRequests_ = false; });
}

void FacebookHelper::payForRequests(const Result& result) {
    if (result.value("state", "") != "success") return;
    // Each identifier once, in the order received. A request without one
    // could never be deleted, so it would pay at every start.
    std::vector<std::string> ids, unpaid;
    std::unordered_set<std::string> seen;
    const auto paid = game_.paidRequestModel().getPaidIds();
    for (const auto& request : result.at("response")) {
        // The rest stay listed on the network for a later read, once these are deleted.
        if (ids.size() == kMostRequestsARead) break;
        const std::string id = request.is_object() ? textIn(request, "id") : std::string();
        if (id.empty() || !seen.insert(id).second) continue;
        ids.push_back(id);
        if (!paid.contains(id)) unpaid.push_back(id);
    }
    if (ids.empty()) return;
    if (!unpaid.empty()) {
        const double reward = static_cast<double>(unpaid.size()) * game_.rewardHelper().getFacebookAcceptedReward();
        // The reward and the mark reach the file together or not at all: a
        // save that cannot be written pays nothing and deletes nothing, so
        // the requests pay once it can.
        const bool paidNow = game_.objectModel().addObjectCountTogether(
            reward, [&] { return game_.paidRequestModel().addPaidIds(unpaid); }, true);
        if (!paidNow) return;
    }
    // A request is forgotten only once its own delete succeeded.
    game_.facebookWrapper().deleteRequests(ids, [this](const Result& deletion) {
        std::cerr << "facebook deleteRequests " << deletion.value("state", "") << '\n';
        const auto deleted = deletion.find("deleted");
        if (deleted != deletion.end()) game_.paidRequestModel().forgetIds(deleted->get<std::vector<std::string>>());
    });
}

void FacebookHelper::inviteFriendsByDialog(const std::vector<std::string>& ids, ResultCallback callback) {
    std::string to;
    // Joins with commas and no trailing one: "7" and "8" become "7,8". An empty list leaves the
    // text empty, and the dialog is still opened.
    for (const auto& id : ids) to += (to.empty() ? "" : ",") + id;
    const FacebookWrapper::Params params = {
        {"to", to}, {"method", "POST"}, {"message", game_.i18n().t("facebookinvitetext")}};
    game_.facebookWrapper().inviteFriendsByDialog(
        params, [this, callback = std::move(callback)](const engine::SocialEvent& report) {
            // Completion alone isn't enough, since a dialog can also complete with an error; only
            // a clean completion sets the logged-in mark.
            const bool success = report.didComplete && !report.isError;
            if (success) game_.settingsModel().setFacebookLogin();
            if (callback) callback({{"status", success ? "success" : "failed"}});
        });
}

// Sent tenfold, so a production of 0.1 per second still counts as a score of 1.
void FacebookHelper::updateOps() { game_.facebookWrapper().updateScore(10 * game_.itemModel().getOpsEffect(), {}); }

void FacebookHelper::askForLike() {
    if (game_.settingsModel().isFacebookPopupLiked()) return;
    const I18n& i18n = game_.i18n();
    game_.runtime.alerts().show(i18n.t("likeus"), i18n.t("likeusonfacebooktext"), {i18n.t("yes"), i18n.t("nothanks")},
                                [this](const engine::AlertResult& answer) {
                                    // A cancelled prompt leaves the flag unset, so the question
                                    // may come again; an answer by either button settles it for
                                    // good.
                                    if (answer.cancelled) return;
                                    if (answer.index == 1) openPage();
                                    game_.settingsModel().setFacebookPopupLiked();
                                });
}

void FacebookHelper::openPage() {
    engine::SystemService& system = *game_.runtime.services().system;
    if (!system.openURL(game_.keys().FACEBOOK.PAGEID)) system.openURL(game_.keys().FACEBOOK.PAGE);
}

} // namespace vorpido
