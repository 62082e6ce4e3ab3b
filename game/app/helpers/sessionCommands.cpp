#include "game/app/helpers/sessionCommands.hpp"

#include "game/app/Game.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/rating.hpp"
#include "game/app/helpers/twitterHelper.hpp"
#include "game/support/facebookWrapper.hpp"

#include <iostream>

namespace vorpido::sessionCommands {
namespace {

// Prints `social NAME RECORD` when the operation calls back, if it does.
FacebookWrapper::Callback printed(std::string name) {
    // The callback owns the name, since it may run long after the command has returned.
    return [name = std::move(name)](const nlohmann::json& record) {
        // Names from the network may hold bytes that are not UTF-8.
        std::cout << "social " << name << ' ' << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
    };
}

void social(Game& game, const std::vector<std::string>& args) {
    // Any number of arguments other than one matches no request and ends in the usage error.
    const std::string request = args.size() == 1 ? args[0] : "";
    // Takes no callback, so this request prints no record.
    if (request == "askForLike") game.facebookHelper().askForLike();
    else if (request == "getAllFriends") game.facebookHelper().getAllFriends(printed(request));
    else if (request == "postToFeed")
        game.facebookWrapper().postToFeed(game.facebookHelper().feedPost(), printed(request));
    else if (request == "fetchAllFriendsWithMobile") game.facebookWrapper().fetchAllFriendsWithMobile(printed(request));
    else throw engine::CommandError("usage: social askForLike|getAllFriends|postToFeed|fetchAllFriendsWithMobile");
}

} // namespace

engine::GameCommands of(const std::function<Game&()>& game) {
    return {{"rating",
             [game](const std::vector<std::string>& args) {
                 const std::string request = args.size() == 1 ? args[0] : "";
                 if (request == "askToRate") game().rating().askToRate();
                 else if (request == "askToRate2") game().rating().askToRate2();
                 else throw engine::CommandError("usage: rating askToRate|askToRate2");
             }},
            {"social", [game](const std::vector<std::string>& args) { social(game(), args); }},
            {"twitter", [game](const std::vector<std::string>& args) {
                 if (args.size() != 1 || args[0] != "askToTweet")
                     throw engine::CommandError("usage: twitter askToTweet");
                 game().twitterHelper().askToTweet();
             }}};
}

} // namespace vorpido::sessionCommands
