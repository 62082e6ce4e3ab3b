#pragma once
// Script-only commands of scripted sessions: test entries into what no
// player action reaches yet. A player never sees them.
//
//   rating askToRate | askToRate2   one request to the rating prompts
//   social askForLike               the prompt to like the game's page
//   social getAllFriends            the friend list with its cool-down
//   social postToFeed | fetchAllFriendsWithMobile
//                                   one session operation
//   The social ones print `social NAME RECORD` when they call back.
//   twitter askToTweet              the prompt to post to the microblog
#include "engine/script/Script.hpp"

#include <functional>

namespace vorpido {

class Game;

namespace sessionCommands {

// `game` answers the game the session runs at the time a command runs.
engine::GameCommands of(const std::function<Game&()>& game);

} // namespace sessionCommands
} // namespace vorpido
