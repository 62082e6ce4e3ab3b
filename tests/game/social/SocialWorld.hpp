#pragma once
// Started models with the social features set up, and a fake social SDK told
// how the login and the graph answer go.
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "tests/game/models/ModelWorld.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vorpido::testing {

using engine::SocialEvent;
using engine::SocialEventPhase;
using Json = nlohmann::json;

inline SocialEvent graphAnswer(std::string text, bool isError = false) {
    return {SocialEventPhase::Request, isError, false, std::move(text), {}};
}

class SocialWorld {
public:
    SocialWorld() { start(); }
    // A new run on the saved game an earlier run left behind.
    explicit SocialWorld(const std::filesystem::path& savedFrom) : world(savedFrom) { start(); }

    Game& game() { return world.game(); }
    engine::fake::FakeSocialSdk& sdk() { return *world.test.social; }

    // Logins end in `login`; every request gets `answer`; dialogs close with `dialog`.
    void answer(const SocialEvent& request, SocialEventPhase login = SocialEventPhase::Login,
                std::optional<SocialEvent> dialog = std::nullopt) {
        sdk().replies.answerWith = [=](const std::string& call) {
            if (call.starts_with("social login"))
                return SocialEvent{login, login != SocialEventPhase::Login, false, {}, {}};
            if (call.starts_with("social dialog"))
                return dialog.value_or(SocialEvent{SocialEventPhase::Dialog, false, true, "{}", {}});
            return request;
        };
    }
    void answer(std::string text, bool isError = false) { answer(graphAnswer(std::move(text), isError)); }
    void loginEndsIn(SocialEventPhase phase) { answer(graphAnswer("{}"), phase); }

    // The graph paths asked for, in order.
    std::vector<std::string> paths() {
        std::vector<std::string> names;
        for (const auto& call : sdk().requests) names.push_back(call.method + ' ' + call.name);
        return names;
    }

    // Friends' records as a graph answer's `data`.
    static std::string friendsAnswer(const Json& data) { return Json{{"data", data}}.dump(); }

    ModelWorld world;

private:
    void start() {
        world.startModels();
        game().facebookHelper().init();
    }
};

} // namespace vorpido::testing
