#include "engine/services/fake/FakeServices.hpp"

#include "ScratchDirectory.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/AudioService.hpp"
#include "engine/services/GameNetworkService.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/services/fake/FakeAds.hpp"
#include "engine/services/fake/FakeAnalytics.hpp"
#include "engine/services/fake/FakeAudio.hpp"
#include "engine/services/fake/FakeGameNetwork.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "engine/services/fake/FakeMicroblog.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "engine/services/fake/FakeSystem.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::fake {
namespace {

TEST(Replies, QueuedAnswersComeFirstThenTheFunctionThenTheDefault) {
    // The constructor's function is the last resort, used when nothing is queued and answerWith is
    // not set.
    Replies<int> replies([](const std::string&) { return -1; });
    std::vector<int> got;
    auto record = [&](const int& answer) { got.push_back(answer); };
    replies.reply("a", record);
    replies.queue(1);
    replies.queue(2);
    replies.answerWith = [](const std::string& call) { return static_cast<int>(call.size()); };
    replies.reply("a", record);
    replies.reply("a", record);
    replies.reply("abc", record);
    // The first call finds nothing set up and gets -1. The next two use up the queued 1 and 2
    // although answerWith is set by then, and the last falls through to it and gets 3, the length
    // of abc.
    EXPECT_EQ(got, (std::vector<int>{-1, 1, 2, 3}));
}

TEST(Replies, HeldAnswersWaitForDeliveryInCallOrder) {
    Replies<std::string> replies([](const std::string& call) { return call + "!"; });
    replies.holdAnswers = true;
    std::vector<std::string> got;
    replies.reply("first", [&](const std::string& a) {
        got.push_back(a);
        // This call is made while the held answers are being delivered, so the pending list grows
        // during its own delivery.
        replies.reply("nested", [&](const std::string& b) { got.push_back(b); });
    });
    replies.reply("second", [&](const std::string& a) { got.push_back(a); });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(replies.pendingCount(), 2u);
    // Delivery goes on until nothing is pending: two answers were waiting, and the nested one
    // joins behind second, which makes three.
    EXPECT_EQ(replies.deliverPending(), 3u);
    EXPECT_EQ(got, (std::vector<std::string>{"first!", "second!", "nested!"}));
}

TEST(FakeServices, EveryFakeRecordsItsCallsAsTraceLines) {
    FakeServices fakes;
    // The interfaces in services and the typed members of fakes reach the same objects, so calls
    // made through one side can be read from the other.
    Services& s = fakes.services;
    s.audio->play(s.audio->loadSound("app/assets/vorp/audios/click.mp3"), {});
    s.system->openURL("https://example.test");
    s.gameNetwork->setHighScore("MOSTCOIN-id", 1200, {});
    s.analytics->startGame("game key", "secret key", "1.0");
    s.analytics->designEvent("buy:AutoFeeder", 1, "shop");
    s.ads->showBanner("admob", 0, 474, 30);
    s.microblog->init("key", "secret");

    // Playing takes a handle, yet the line names the file, because the fake remembers which path
    // each handle was loaded from.
    EXPECT_EQ(fakes.audio->calls, (std::vector<std::string>{"load sound app/assets/vorp/audios/click.mp3",
                                                            "sound app/assets/vorp/audios/click.mp3"}));
    EXPECT_EQ(fakes.system->calls, std::vector<std::string>{"url https://example.test opened"});
    EXPECT_EQ(fakes.gameNetwork->calls, std::vector<std::string>{"score MOSTCOIN-id 1200"});
    EXPECT_EQ(fakes.analytics->calls,
              (std::vector<std::string>{"analytics start game 1.0", "analytics design buy:AutoFeeder 1 shop"}));
    // The secret is kept in a field for tests to check, while the trace line shows just the
    // version.
    EXPECT_EQ(fakes.analytics->secretKey, "secret key");
    EXPECT_EQ(fakes.ads->calls, std::vector<std::string>{"ad banner admob 0 474"});
    EXPECT_EQ(fakes.microblog->calls, std::vector<std::string>{"microblog init"});
}

TEST(FakeAudio, ChannelsFillFromOneAndMissingFilesFail) {
    FakeAudio audio;
    audio.missingFiles = {"gone.mp3"};
    // Zero is the handle of a failed load, so a real handle must differ from it.
    EXPECT_EQ(audio.loadSound("gone.mp3"), 0);
    const AudioHandle click = audio.loadSound("click.mp3");
    EXPECT_EQ(audio.play(click, {}), 1);
    EXPECT_EQ(audio.play(click, {}), 2);
    EXPECT_EQ(audio.play(click, {9, -1}), 9);
    audio.finish(1);
    // Without a requested channel the lowest free one is taken. Channel 1 has just finished while
    // 2 and 9 are still busy, so 1 is given out again.
    EXPECT_EQ(audio.play(click, {}), 1);
    // Channel 0 stands for all channels, here and in stop below, so channel 9 is paused without
    // being named.
    audio.pause(0);
    EXPECT_TRUE(audio.isChannelPaused(9));
    audio.stop(0, 0);
    EXPECT_FALSE(audio.isChannelPlaying(2));
    EXPECT_EQ(audio.pathOn(9), "");
}

TEST(FakeHttp, DownloadWritesTheBodyOnlyForASuccessfulAnswer) {
    struct Case {
        HttpResponse answer;
        bool lands;
    };
    // Besides a success there are two kinds of failure: a server that answers with an error
    // status, and a request that got no answer and so has status 0.
    const std::vector<Case> cases{
        {{false, 200, "picture", {}}, true},
        {{false, 404, "not found", {}}, false},
        {{true, 0, {}, "offline"}, false},
    };
    for (const auto& c : cases) {
        // A new directory for each case keeps the file of the successful download from making a
        // later failure look as if it had landed.
        testing::ScratchDirectory scratch;
        FakeHttp http;
        http.replies.queue(c.answer);
        std::optional<HttpResponse> delivered;
        http.download({"GET", "https://example.test/p.png?token=t", {}, {}, 15, {"token"}}, scratch / "p.png",
                      [&](const HttpResponse& r) { delivered = r; });
        ASSERT_TRUE(delivered);
        EXPECT_EQ(delivered->body, "");
        EXPECT_EQ(delivered->status, c.answer.status);
        EXPECT_EQ(std::filesystem::exists(scratch / "p.png"), c.lands) << c.answer.status;
        // The parameter named in the request's last list is masked in the recorded line, so
        // token=t appears as token=***.
        EXPECT_EQ(http.calls, std::vector<std::string>{"http GET https://example.test/p.png?token=***"});
    }
}

TEST(FakeSocialSdk, RequestsAnswerToTheLatestLoginHandler) {
    FakeSocialSdk social;
    std::vector<std::string> seenBy;
    social.login("app", [&](const SocialEvent&) { seenBy.push_back("first"); }, {"basic_info"});
    // Queued after the first login was answered, so this cancellation goes to the second login.
    // The request that follows finds the queue empty and gets the default answer.
    social.replies.queue({SocialEventPhase::LoginCancelled, false, false, {}, {}});
    social.login("app",
                 [&](const SocialEvent& e) {
                     seenBy.push_back(e.phase == SocialEventPhase::LoginCancelled ? "second cancelled" : "second");
                 },
                 {"publish_actions"});
    // A request brings no handler of its own. Its answer goes to the one given at the latest
    // login, even though that login was cancelled.
    social.request("me/friends", "GET", {{"limit", "5000"}});
    EXPECT_EQ(seenBy, (std::vector<std::string>{"first", "second cancelled", "second"}));
    ASSERT_EQ(social.requests.size(), 1u);
    EXPECT_EQ(social.requests[0].params.at("limit"), "5000");
}

TEST(FakeMicroblog, EachOutcomeCallsItsOneHandler) {
    using Outcome = FakeMicroblog::Outcome;
    const std::pair<Outcome, const char*> cases[] = {{Outcome::Success, "success tweet player"},
                                                     {Outcome::Failure, "failure"},
                                                     {Outcome::Cancel, "cancel"},
                                                     {Outcome::Silent, ""}};
    for (const auto& [outcome, expected] : cases) {
        FakeMicroblog microblog;
        microblog.replies.queue({outcome});
        // Each handler appends to this text, so a second handler running for the same outcome
        // would show. Silent runs none, which lets a test play a service that never answers.
        std::string heard;
        microblog.send(
            {"tweet", "statuses/update.json", "POST", {{"status", "hi"}}},
            {[&] { heard += "failure"; },
             [&](const MicroblogReply& reply) { heard += "success " + reply.requestName + ' ' + reply.screenName; },
             [&] { heard += "cancel"; }});
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(microblog.calls, std::vector<std::string>{"microblog send tweet POST statuses/update.json"});
    }
}

} // namespace
} // namespace engine::fake
