// What calls the social features in the running game: the feed button, a
// bought level while logged in, and the resume rule.
#include "SocialWorld.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Runs a started game and checks which of its events reach the social SDK: a tap on the feed
// button, a bought level and a resume. The last two send something only after the login mark is
// set, so their tests act once without it and once with it. The SDK's recorded requests show what
// was sent, and the done texts and the total show what the player gets.
class SocialWiringTest : public ::testing::Test {
protected:
    engine::fake::FakeSocialSdk& sdk() { return *started.test.social; }
    std::vector<std::string> requestLines() {
        std::vector<std::string> lines;
        for (const auto& call : sdk().requests) lines.push_back(call.method + ' ' + call.name);
        return lines;
    }
    int doneTexts() { return started.doneTexts(); }
    void logIn() { started.game().settingsModel().setFacebookLogin(); }

    StartedGame started;
};

TEST_F(SocialWiringTest, TheFeedButtonPostsAndShowsDoneOnlyWhenThePostWentThrough) {
    // Queued replies are used up in order: the login succeeds, then the post fails. The second tap
    // finds the queue empty and gets the SDK's default answers, which succeed.
    sdk().replies.queue({SocialEventPhase::Login, false, false, {}, {}});
    sdk().replies.queue(graphAnswer("{}", true));
    started.tap(*started.view().fbBtn());
    EXPECT_EQ(requestLines(), std::vector<std::string>{"POST me/feed"});
    EXPECT_EQ(doneTexts(), 0);

    started.tap(*started.view().fbBtn());
    EXPECT_EQ(doneTexts(), 1);
    EXPECT_TRUE(started.game().settingsModel().isFacebookLogin());
}

TEST_F(SocialWiringTest, ABoughtLevelPostsTheScoreOnlyWhileLoggedIn) {
    started.buy(5);
    EXPECT_THAT(requestLines(), Not(Contains("POST me/scores")));
    logIn();
    started.buy(5);
    ASSERT_EQ(sdk().requests.size(), 1u);
    EXPECT_EQ(sdk().requests[0].name, "me/scores");
    // The purchase before the login sent nothing but still counted: two levels make 2 a second,
    // and the score is ten times that.
    EXPECT_EQ(sdk().requests[0].params.at("score"), "20");
}

TEST_F(SocialWiringTest, ResumingWhileLoggedInCollectsTheAppRequests) {
    started.test.dispatch(engine::SystemEventType::ApplicationResume);
    EXPECT_TRUE(sdk().requests.empty()) << "not logged in";
    logIn();
    // The login needs a reply of its own kind, so the answer is chosen by the call's text. The
    // deletion batch gets the same list as the read, yet only the read pays: 2 x 2000 = 4000.
    sdk().replies.answerWith = [](const std::string& call) {
        if (call.starts_with("social login")) return SocialEvent{SocialEventPhase::Login, false, false, {}, {}};
        return graphAnswer(R"({"data":[{"id":"1"},{"id":"2"}]})");
    };
    const double before = started.game().objectModel().getTotalObjectCount();
    started.test.dispatch(engine::SystemEventType::ApplicationResume);
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"GET me/apprequests", "POST "}));
    EXPECT_EQ(started.game().objectModel().getTotalObjectCount() - before, 4000);
}

} // namespace
} // namespace vorpido::testing
