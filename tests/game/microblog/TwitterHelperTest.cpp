#include "engine/services/HttpService.hpp"
#include "engine/services/fake/FakeMicroblog.hpp"
#include "engine/services/fake/FakeSharePopup.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/keys.hpp"
#include "tests/game/microblog/MicroblogWorld.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

using engine::ShareResult;
using engine::fake::FakeMicroblog;
using testing::MicroblogWorld;

using Outcome = FakeMicroblog::Outcome;

testing::TestGameOptions android() { return {.device = "android-tall"}; }

// The microblog app is not installed: only web links open.
void withoutMicroblogApp(MicroblogWorld& world) {
    world.system().canOpen = [](const std::string& url) { return !url.starts_with("twitter:"); };
}

TEST(TwitterHelper, OnAndroidTheInstalledAppGetsTheEncodedTextAndNothingElseFollows) {
    MicroblogWorld world(android());
    bool called = false;
    world.twitterHelper.postToTwitter([&] { called = true; });

    // The app takes one text, so message and link are joined by a space before the whole is
    // escaped; escaping the parts separately would leave a raw space in the link.
    const std::string text = std::string(testing::kShareMessage) + ' ' + world.shareLink();
    ASSERT_EQ(world.system().calls.size(), 1u);
    EXPECT_EQ(world.system().calls[0], "url twitter://post?message=" + engine::HttpService::escape(text) + " opened");
    EXPECT_TRUE(world.client().requests.empty());
    EXPECT_FALSE(world.alerts().isShowing());
    EXPECT_FALSE(called);
}

TEST(TwitterHelper, OnAndroidWithoutTheAppTheClientPostsMessageSpaceLinkWithTheConsumerCredentials) {
    MicroblogWorld world({.device = "android-tall", .secrets = {{{"/TWITTER/SECRET", "consumer-secret-1"}}}});
    withoutMicroblogApp(world);
    world.twitterHelper.postToTwitter();

    EXPECT_EQ(world.client().consumerKey, world.game().keys().TWITTER.KEY);
    EXPECT_EQ(world.client().consumerSecret, "consumer-secret-1");
    ASSERT_EQ(world.client().requests.size(), 1u);
    const engine::MicroblogRequest& request = world.client().requests[0];
    EXPECT_EQ(request.name, "tweet");
    EXPECT_EQ(request.path, "statuses/update.json");
    EXPECT_EQ(request.method, "POST");
    const decltype(request.params) status{{"status", std::string(testing::kShareMessage) + ' ' + world.shareLink()}};
    EXPECT_EQ(request.params, status);
    EXPECT_TRUE(world.popup().shown.empty());
}

TEST(TwitterHelper, OnAndroidTheClientsOutcomeChoosesTheAlert) {
    struct Case {
        Outcome outcome;
        const char* title; // empty: no alert
        const char* text;
    };
    const Case cases[] = {
        {Outcome::Success, "Success", "Successfully posted!"},
        {Outcome::Failure, "Failed", "Failed to post"},
        {Outcome::Cancel, "", ""},
        {Outcome::Silent, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new world for each case keeps an alert or a queued reply of one outcome from leaking
        // into the next.
        MicroblogWorld world(android());
        std::ostringstream trace;
        // The alert's text is checked through the trace, where it appears as JSON, for instance
        // "message":"Failed to post","buttons":["OK"].
        world.world.test.runtime().trace().setOutput(&trace);
        withoutMicroblogApp(world);
        world.client().replies.queue({c.outcome});
        bool called = false;
        world.twitterHelper.postToTwitter([&] { called = true; });

        // For Cancel and Silent the expected title is empty, which is what frontTitle gives when
        // no alert is up.
        EXPECT_EQ(world.alerts().frontTitle(), c.title);
        if (*c.title) {
            EXPECT_NE(trace.str().find(std::string(R"("message":")") + c.text + R"(","buttons":["OK"])"),
                      std::string::npos)
                << trace.str();
        }
        EXPECT_FALSE(called) << "the Android path never calls back";
    }
}

TEST(TwitterHelper, OnIosTheSharePopupGetsTheMessageAndTheLinkApartAndOnlySentCallsBack) {
    const std::pair<ShareResult, bool> cases[] = {
        {ShareResult::Sent, true}, {ShareResult::Cancelled, false}, {ShareResult::Failed, false}};
    for (const auto& [result, callsBack] : cases) {
        MicroblogWorld world({.device = "iphone5"});
        world.popup().replies.queue(result);
        bool called = false;
        world.twitterHelper.postToTwitter([&] { called = true; });

        ASSERT_EQ(world.popup().shown.size(), 1u);
        EXPECT_EQ(world.popup().shown[0].service, "twitter");
        EXPECT_EQ(world.popup().shown[0].message, testing::kShareMessage);
        // Unlike on Android, the link travels in its own field and must not be appended to the
        // message.
        EXPECT_EQ(world.popup().shown[0].url, world.shareLink());
        EXPECT_EQ(called, callsBack);
        EXPECT_FALSE(world.alerts().isShowing()) << "every outcome but sent is silent";
        EXPECT_TRUE(world.client().requests.empty());
    }
}

TEST(TwitterHelper, OnAnyOtherPlatformNothingHappens) {
    // The platform name is the only thing changed, so it alone must keep the helper from both the
    // Android and the iOS path.
    MicroblogWorld world({.adjustDevice = [](engine::DeviceProfile& device) { device.platformName = "webOS"; }});
    world.twitterHelper.postToTwitter([] { FAIL() << "no callback"; });
    EXPECT_TRUE(world.nothingPosted());
    EXPECT_TRUE(world.client().calls.empty());
}

TEST(TwitterHelper, AskToTweetOffersThePostUntilEitherButtonWasPressed) {
    struct Case {
        int button;
        bool posts;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.button);
        MicroblogWorld world({.device = "iphone5"});
        world.twitterHelper.askToTweet();
        ASSERT_EQ(world.alerts().frontTitle(), "Tweet?");
        world.alerts().press(c.button);
        EXPECT_EQ(world.popup().shown.size(), c.posts ? 1u : 0u);
        EXPECT_TRUE(world.game().settingsModel().isTwitterPopupPost());

        world.twitterHelper.askToTweet();
        EXPECT_FALSE(world.alerts().isShowing());

        testing::ModelWorld restarted(world.world.test.dataDir());
        restarted.startModels();
        TwitterHelper helper(restarted.test.runtime(), restarted.game().keys(), restarted.game().device(),
                             restarted.game().i18n(), restarted.game().settingsModel(), [] { return std::string(); });
        helper.askToTweet();
        EXPECT_FALSE(restarted.test.runtime().alerts().isShowing()) << "not after a restart either";
    }
}

TEST(TwitterHelper, AskToTweetDismissedWithoutAButtonAsksAgain) {
    MicroblogWorld world({.device = "iphone5"});
    world.twitterHelper.askToTweet();
    // Dismissing closes the alert without choosing a button, so the flag stays unset and the next
    // call asks again.
    world.alerts().dismiss();
    EXPECT_FALSE(world.game().settingsModel().isTwitterPopupPost());
    EXPECT_TRUE(world.popup().shown.empty());
    world.twitterHelper.askToTweet();
    EXPECT_EQ(world.alerts().frontTitle(), "Tweet?");
}

} // namespace
} // namespace vorpido
