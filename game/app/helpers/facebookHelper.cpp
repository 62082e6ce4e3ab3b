#include "game/app/helpers/facebookHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/SystemService.hpp"
#include "game/app/Game.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/format.hpp"

#include <algorithm>
#include <iostream>

namespace vorpido {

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
    game_.facebookWrapper().postToFeed(feedPost(), [this, callback = std::move(callback)](const Result& result) {
        if (result.value("status", "") != "success") return;
        game_.settingsModel().setFacebookLogin();
        if (callback) callback();
    });
}

void FacebookHelper::getAllFriends(ResultCallback callback) {
    if (!callback) return;
    auto stored = game_.friendModel().getAllFriends();
    if (!stored.empty()) return callback(withRemainTime(std::move(stored)));
    game_.facebookWrapper().fetchAllFriendsWithMobile([this, callback = std::move(callback)](const Result& result) {
        if (result.value("status", "") != "success") return;
        game_.settingsModel().setFacebookLogin();
        game_.friendModel().saveAllFriends(result.at("list"));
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
    game_.facebookWrapper().getAllAppRequests([this](const Result& result) {
        if (result.value("state", "") != "success") return;
        // A request without an identifier could never be deleted, so it would pay at every start.
        std::vector<std::string> ids;
        for (const auto& request : result.at("response")) {
            const std::string id = request.is_object() ? textIn(request, "id") : std::string();
            if (!id.empty()) ids.push_back(id);
        }
        if (ids.empty()) return;
        game_.objectModel().addObjectCount(
            static_cast<double>(ids.size()) * game_.rewardHelper().getFacebookAcceptedReward(), true, false, false);
        game_.facebookWrapper().deleteRequests(ids, [](const Result& deletion) {
            std::cerr << "facebook deleteRequests " << deletion.value("state", "") << '\n';
        });
    });
}

void FacebookHelper::inviteFriendsByDialog(const std::vector<std::string>& ids, ResultCallback callback) {
    std::string to;
    for (const auto& id : ids) to += (to.empty() ? "" : ",") + id;
    const FacebookWrapper::Params params = {
        {"to", to}, {"method", "POST"}, {"message", game_.i18n().t("facebookinvitetext")}};
    game_.facebookWrapper().inviteFriendsByDialog(
        params, [this, callback = std::move(callback)](const engine::SocialEvent& report) {
            const bool success = report.didComplete && !report.isError;
            if (success) game_.settingsModel().setFacebookLogin();
            if (callback) callback({{"status", success ? "success" : "failed"}});
        });
}

void FacebookHelper::updateOps() { game_.facebookWrapper().updateScore(10 * game_.itemModel().getOpsEffect(), {}); }

void FacebookHelper::askForLike() {
    if (game_.settingsModel().isFacebookPopupLiked()) return;
    const I18n& i18n = game_.i18n();
    game_.runtime.alerts().show(i18n.t("likeus"), i18n.t("likeusonfacebooktext"), {i18n.t("yes"), i18n.t("nothanks")},
                                [this](const engine::AlertResult& answer) {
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
