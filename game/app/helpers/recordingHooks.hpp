#pragma once
// What record and replay need of the game: the save copied out through the
// export path and put in place through the import path (so a replay's save
// gets the import's checks), and the state fields the network feeds.
#include "engine/backend/Application.hpp"

#include <string>

namespace vorpido::recordingHooks {

void install(engine::GameHooks& hooks, const std::string& version);

} // namespace vorpido::recordingHooks
