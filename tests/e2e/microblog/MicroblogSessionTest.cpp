// Scripted sessions of the microblog button against a fake service that
// checks every OAuth signature; the player's browser is played by `browse`.
#include "game/config/Variant.hpp"
#include "game/config/keys.hpp"
#include "game/config/secrets.hpp"
#include "servers/FakeMicroblogServer.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::IsEmpty;
using testservers::FakeMicroblogServer;

// Given to the fake server and to the game alike, so that the signatures of both sides agree; a
// test below also searches the output for it.
constexpr const char* kConsumerSecret = "Xq7wPz3LmN9vB2cR5tY8uJ1kH4gF6dS0aQeWrTyUi";
const Keys kKeys = buildKeys(findVariant(VORPIDO_GAME), {});
// The share message of a new game, one space, the share link.
const std::string kPostText =
    "I just being fed 0 times --NOW Wow! Come and challenge me! #Vorpido " + kKeys.SHARELINK.URL;

class MicroblogSession : public ::testing::Test {
protected:
    void configure(Player& player, bool withSecret = true) const {
        // Replaces the whole map, so anything else a test wants in it must be set after this call.
        // The address overrides the empty one that Player sets by default.
        player.environment = {{"VORPIDO_MICROBLOG_URL", server.base()},
                              {"VORPIDO_TWITTER_SECRET", withSecret ? kConsumerSecret : ""}};
    }
    int requestsTo(const std::string& path) const {
        const auto all = server.requests();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& request) { return request.path == path; }));
    }
    // Matches by prefix because the sign-in address ends in a token the test does not know.
    int linesStartingWith(const SessionOutput& out, const std::string& start) const {
        return static_cast<int>(std::count_if(out.lines.begin(), out.lines.end(),
                                              [&](const std::string& line) { return line.starts_with(start); }));
    }

    // Made anew with the fixture for each test, so its counts start at zero, but the runs within
    // one test add up in it.
    FakeMicroblogServer server{kKeys.TWITTER.KEY, kConsumerSecret};
};

TEST_F(MicroblogSession, OnAndroidTheFirstPostSignsInTheSecondDoesNotAndBothAreSignedAndSucceed) {
    Player player("android-tall");
    configure(player);
    // `browse` plays the sign-in in the browser, and `alert 1` closes the first Success, so the
    // second one can only come from the second post. That post needs no `browse`, because the
    // sign-in is kept.
    const SessionOutput out = player.play("advance 100\ntap twitterBtn\nsettle\nbrowse\nstate\n"
                                          "alert 1\ntap twitterBtn\nsettle\nstate\n");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(out.states().size(), 2u);
    EXPECT_EQ(out.states()[0]["alert"], "Success");
    EXPECT_EQ(out.states()[1]["alert"], "Success");
    EXPECT_EQ(server.statuses(), (std::vector<std::string>{kPostText, kPostText}));
    EXPECT_THAT(server.refusals(), IsEmpty());
    EXPECT_EQ(requestsTo("/oauth/request_token"), 1);
    EXPECT_EQ(linesStartingWith(out, "url " + server.base() + "/oauth/authenticate?oauth_token="), 1);
    // The trace prints the addresses that are opened, so this makes sure that neither the consumer
    // secret nor the access token turns up in a line of standard output.
    for (const std::string& line : out.lines) {
        EXPECT_EQ(line.find(kConsumerSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(FakeMicroblogServer::accessToken), std::string::npos) << line;
    }
}

TEST_F(MicroblogSession, OnAndroidWithoutTheConsumerSecretTheFailedAlertComesAtOnceWithNoConnection) {
    Player player("android-tall");
    configure(player, false);
    // There is no `settle` here: the alert has to be up after 50 ms of play, and the zero
    // connections below show that it did not come from a failed request.
    const SessionOutput out = player.play("advance 100\ntap twitterBtn\nadvance 50\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().back()["alert"], "Failed");
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(MicroblogSession, OnAndroidARefusedAuthorisationShowsNothing) {
    // Set before the run, so that it holds when `browse` reaches the server. The flow has to end
    // there, with no token exchange, no post and no alert.
    server.refuseAuthorisation(true);
    Player player("android-tall");
    configure(player);
    const SessionOutput out = player.play("advance 100\ntap twitterBtn\nsettle\nbrowse\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().back()["alert"], nullptr);
    EXPECT_THAT(server.statuses(), IsEmpty());
    EXPECT_EQ(requestsTo("/oauth/access_token"), 0);
}

TEST_F(MicroblogSession, OnIosTheSharePopupPostsMessageAndLinkThroughTheSameClientOrCancels) {
    Player player("iphone5");
    configure(player);
    const SessionOutput cancelled = player.play("advance 100\ntap twitterBtn\nstate\nalert 1\nstate\n");
    ASSERT_EQ(cancelled.status, 0);
    EXPECT_EQ(cancelled.states()[0]["alert"], "Twitter");
    EXPECT_EQ(cancelled.states()[1]["alert"], nullptr);
    EXPECT_TRUE(cancelled.has("share twitter"));
    // Checked before the second run, which does connect: opening the popup and cancelling it stays
    // off the network.
    EXPECT_EQ(server.connections(), 0);

    const SessionOutput posted = player.play("advance 100\ntap twitterBtn\nalert 2\nsettle\nbrowse\nstate\n");
    ASSERT_EQ(posted.status, 0);
    EXPECT_EQ(posted.states().back()["alert"], nullptr) << "sent shows the Done text, no alert";
    EXPECT_EQ(server.statuses(), std::vector<std::string>{kPostText});
    EXPECT_THAT(server.refusals(), IsEmpty());
}

TEST_F(MicroblogSession, TheAnsweredPromptNeverComesBackAfterARestart) {
    for (const char* button : {"1", "2"}) {
        // A new player for each button, so the first answer is not on disk when the second is
        // tried.
        Player player("iphone5");
        configure(player);
        const SessionOutput first =
            player.play("advance 100\ntwitter askToTweet\nstate\nalert " + std::string(button) + "\nstate\n");
        ASSERT_EQ(first.status, 0);
        EXPECT_EQ(first.states()[0]["alert"], "Tweet?");
        // Button 1 accepts and leads on to the share popup, titled Twitter; button 2 only closes
        // the prompt, so the alert is null.
        EXPECT_EQ(first.states()[1]["alert"], std::string(button) == "1" ? nlohmann::json("Twitter") : nullptr);

        const SessionOutput second = player.play("advance 100\ntwitter askToTweet\nstate\n");
        EXPECT_EQ(second.states().back()["alert"], nullptr) << button;
    }
}

} // namespace
} // namespace vorpido::testing
