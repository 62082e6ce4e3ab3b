// Every service answer path as the game takes it: the graph's app requests,
// friends and scores through the social-network wrapper, the promotion, and
// the microblog's status answer.
#include "engine/core/OutsideJson.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "game/support/facebookWrapper.hpp"
#include "game/support/promotionRequest.hpp"
#include "tests/fuzz/FuzzInput.hpp"
#include "tests/game/TestGame.hpp"

#include <iostream>
#include <sstream>

namespace {

using engine::SocialEvent;
using engine::SocialEventPhase;

vorpido::testing::TestGame& world() {
    static vorpido::testing::TestGame* game = [] {
        std::cerr.rdbuf(nullptr); // the wrapper's console lines
        return new vorpido::testing::TestGame();
    }();
    return *game;
}

// What the game does with a record: keeps it, prints it.
void use(const nlohmann::json& record) {
    const nlohmann::json kept = record;
    engine::jsonText(kept);
}

void graphAnswers(unsigned operation, const std::string& body) {
    vorpido::testing::TestGame& test = world();
    // The fake keeps every call; only this one matters.
    test.social->calls.clear();
    test.social->requests.clear();
    test.social->appIds.clear();
    test.social->replies.answerWith = [body](const std::string& call) {
        if (call.starts_with("social login")) return SocialEvent{SocialEventPhase::Login, false, false, {}, {}};
        return SocialEvent{SocialEventPhase::Request, false, false, body, {}};
    };
    vorpido::FacebookWrapper& wrapper = test.game().facebookWrapper();
    if (operation == 0) wrapper.getAllAppRequests(use);
    else if (operation == 1) wrapper.fetchAllFriendsWithMobile(use);
    else wrapper.getScores(use);
    test.runtime().mainQueue().drain();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzzing::FuzzInput input(data, size, 5);
    if (input.choice < 3) {
        graphAnswers(input.choice, input.text);
    } else if (input.choice == 3) {
        engine::HttpResponse answer;
        answer.status = 200;
        answer.body = input.text;
        if (const auto ad = vorpido::promotionFromAnswer(answer)) use(*ad);
    } else if (auto answer = engine::parseOutsideJson(input.text)) {
        const engine::MicroblogReply reply{"update", "player", std::move(*answer)};
        use(reply.answer);
    }
    return 0;
}
