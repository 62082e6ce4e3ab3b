#include "game/app/helpers/sessionCommands.hpp"

#include "game/app/Game.hpp"

namespace vorpido::sessionCommands {

engine::GameCommands of(std::function<Game&()> game) {
    return {{"rating", [game](const std::vector<std::string>& args) {
                 const std::string request = args.size() == 1 ? args[0] : "";
                 if (request == "askToRate") game().rating.askToRate();
                 else if (request == "askToRate2") game().rating.askToRate2();
                 else throw engine::CommandError("usage: rating askToRate|askToRate2");
             }}};
}

} // namespace vorpido::sessionCommands
