#pragma once
// The game's one road to the social network. Each operation logs in with its
// permission set, sends exactly one graph request or opens one dialog, and
// calls back at most once with a result record. Some operations never call
// back when the login does not succeed; callers cannot count on an answer.
#include "engine/services/SocialSdk.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace vorpido {

class FacebookWrapper {
public:
    // {"status"|"state": "success"|"failed", ...the operation's data}.
    using Result = nlohmann::json;
    using Callback = std::function<void(const Result&)>;
    using DialogCallback = std::function<void(const engine::SocialEvent&)>;
    using Params = engine::SocialSdk::Params;

    static const std::vector<std::string> readPermissions;
    static const std::vector<std::string> publishPermissions;

    explicit FacebookWrapper(engine::Runtime& runtime) : runtime_(runtime) {}

    void init(std::string appId) { facebookAppId_ = std::move(appId); }
    const std::string& facebookAppId() const { return facebookAppId_; }

    // Sends caption, link, description, message, name and picture from `params`.
    void postToFeed(const Params& params, const Callback& callback);
    // `list`: the friends whose record has `devices`.
    void fetchAllFriendsWithMobile(Callback callback);
    // `response`: the app requests the player received. `whenOver` runs once
    // the read is over, answered or not (a login that does not succeed calls
    // no callback).
    void getAllAppRequests(Callback callback, std::function<void()> whenOver = {});
    // One batch of DELETE elements in the order of `ids`; `target` = `ids`,
    // and `deleted` the ones whose own element of the batch answer says 200.
    void deleteRequests(const std::vector<std::string>& ids, Callback callback);
    // Opens the request dialog with to, method and message from `params`;
    // the dialog's report reaches `callback` unchanged.
    void inviteFriendsByDialog(const Params& params, DialogCallback callback);
    // The score as decimal text, without a fraction when it is whole.
    void updateScore(double score, Callback callback);
    // `list`: the score entries of the player and friends in this game.
    void getScores(Callback callback);

    // The address of a user's square picture of `size` pixels on the graph
    // server; empty when no graph server is configured. The id is escaped,
    // so it can only ever name a user.
    std::string getImageLink(const std::string& userId, int size) const;

private:
    engine::SocialSdk& sdk();

    engine::Runtime& runtime_;
    std::string facebookAppId_;
};

} // namespace vorpido
