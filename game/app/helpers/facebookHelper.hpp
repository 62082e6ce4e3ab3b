#pragma once
// The game's social features over facebookWrapper: the feed post and its
// share message, the stored friends with their invitation cool-down, the
// reward for received app requests, the invitation dialog, the score friends
// see and the prompt to like the game's page. The logged-in mark, the
// like-prompt flag, the friends and the requests paid for are in the
// database; in memory it keeps only whether an app-request read is running.
#include "game/app/models/SqliteStatement.hpp"
#include "game/support/facebookWrapper.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vorpido {

class Game;

class FacebookHelper {
public:
    using Result = nlohmann::json;
    using ResultCallback = std::function<void(const Result&)>;

    explicit FacebookHelper(Game& game) : game_(game) {}

    void init();
    std::string generateMessage() const;
    std::string generateCustomTitle() const;
    // The six parameters of the feed post: the share message, link and picture.
    FacebookWrapper::Params feedPost() const;
    // `callback` runs only after a successful post.
    void postToFacebookFeed(std::function<void()> callback);
    // {"list": friends with `remainTime`}, from the stored friends, fetched
    // from the network only while none are stored. No answer when the fetch fails.
    void getAllFriends(ResultCallback callback);
    // Pays once for every app request received, then deletes them in one
    // batch. While a read runs, another call does nothing.
    void getAllAppRequests();
    // {"status": "success"} when the dialog completed without error, else "failed".
    void inviteFriendsByDialog(const std::vector<std::string>& ids, ResultCallback callback);
    void updateOps();
    void askForLike();
    // The page in the social network's own app when it is installed, else on the web.
    void openPage();

private:
    Result withRemainTime(std::vector<Record> friends) const;
    void payForRequests(const Result& result);

    Game& game_;
    bool readingRequests_ = false;
};

} // namespace vorpido
