// The desktop microblog client against a fake service that checks every
// OAuth signature, with the player's browser played by a loopback GET.
#include "engine/services/desktop/DesktopMicroblog.hpp"
#include "engine/script/LoopbackBrowser.hpp"
#include "engine/services/desktop/CurlHttp.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "servers/FakeMicroblogServer.hpp"
#include "tests/engine/services/TracedRuntime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testservers::FakeMicroblogServer;

constexpr const char* kConsumerKey = "xvz1evFS4wEEPTGEFPHBog";
constexpr const char* kConsumerSecret = "kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc";

// What the handlers of one request heard.
struct Heard {
    // The lambdas built by handlers() write here through a reference, so a Heard has to stay alive
    // until its request has answered.
    int failures = 0, cancels = 0;
    std::vector<MicroblogReply> successes;
    // Tests wait for total() to leave zero, which any of the three outcomes does, and then assert
    // which one it was. That way a wrong outcome fails at once and does not use up the timeout.
    int total() const { return failures + cancels + static_cast<int>(successes.size()); }
};

class DesktopMicroblogTest : public ::testing::Test {
protected:
    // Services are installed here, before a test calls client(), because client() takes the HTTP
    // service out of the runtime by reference.
    DesktopMicroblogTest() {
        Services services;
        auto fakeSystem = std::make_unique<fake::FakeSystem>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards and
        // the tests still need to read the recorded calls.
        system = fakeSystem.get();
        services.system = std::move(fakeSystem);
        services.http = std::make_unique<CurlHttp>(traced.runtime.mainQueue(), traced.runtime.trace(), "vorpido-test");
        traced.runtime.installServices(std::move(services));
    }

    // Builds a client and puts it in place of any earlier one, so tests that loop over cases start
    // each round with a new object. Passing nullopt gives a client with no service to talk to.
    DesktopMicroblog& client(std::optional<Endpoint> endpoint) {
        Runtime& runtime = traced.runtime;
        microblog = std::make_unique<DesktopMicroblog>(runtime.mainQueue(), runtime.trace(), *runtime.services().http,
                                                       *system, runtime.scheduler(), std::move(endpoint));
        return *microblog;
    }
    DesktopMicroblog& client() { return client(Endpoint::parse(server.base())); }

    // Each handler only records that it ran. No assertion is made inside them, so a test can also
    // check that none was called.
    MicroblogHandlers handlers(Heard& heard) {
        return {[&heard] { ++heard.failures; },
                [&heard](const MicroblogReply& reply) { heard.successes.push_back(reply); },
                [&heard] { ++heard.cancels; }};
    }
    // Needs client() to have run first, as microblog is null until then.
    void tweet(const std::string& status, Heard& heard) {
        microblog->send({"tweet", "statuses/update.json", "POST", {{"status", status}}}, handlers(heard));
    }

    // Runs the event loop's queue in real time until `done` or five seconds.
    bool runUntil(const std::function<bool()>& done) {
        // The deadline uses the steady clock, so a change of the system time cannot shorten or
        // stretch the wait.
        const auto end = std::chrono::steady_clock::now() + 5s;
        // The condition is tested before each drain, so one that already holds returns without
        // running any queued work.
        while (!done() && std::chrono::steady_clock::now() < end) {
            traced.runtime.mainQueue().drain();
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more after the loop, so a condition met by the very last drain still counts
        // as success.
        return done();
    }
    // Used before asserting that nothing was heard: work still queued gets its chance to run
    // first. The result is dropped, so reaching the five-second limit is not itself a failure.
    void settle() {
        runUntil([this] { return traced.runtime.mainQueue().idle(); });
    }
    std::vector<std::string> openedLinks() const {
        std::vector<std::string> links;
        for (const std::string& call : system->calls)
            if (call.starts_with("url ")) links.push_back(call.substr(4, call.rfind(' ') - 4));
        return links;
    }
    // The player's browser on the page the client opened last.
    BrowsedPage browse() {
        // A timeout is recorded as a non-fatal failure and an empty BrowsedPage is returned,
        // because back() on an empty vector would be undefined.
        EXPECT_TRUE(runUntil([this] { return !openedLinks().empty(); })) << "no page was opened";
        return openedLinks().empty() ? BrowsedPage{} : browseLoopback(openedLinks().back());
    }
    // Posts once and goes through the sign-in, so the client holds a token.
    void signIn() {
        // Relies on a client that has been initialised and holds no token yet; otherwise no page
        // opens and browse() waits in vain.
        Heard heard;
        tweet("first", heard);
        browse();
        // ASSERT leaves this helper only, not the test that called it; the failure is still
        // recorded against that test.
        ASSERT_TRUE(runUntil([&] { return heard.total() > 0; }));
        ASSERT_EQ(heard.successes.size(), 1u) << ::testing::PrintToString(server.refusals());
    }
    int requestsTo(const std::string& path) const {
        // Kept in a local so that begin and end belong to the same container even if requests()
        // returns a new one per call.
        const auto all = server.requests();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& request) { return request.path == path; }));
    }

    // Members are destroyed in reverse order: first the client, which refers to the runtime's
    // queue and services, then the runtime, and the server last, after everything that may hold a
    // connection to it.
    FakeMicroblogServer server{kConsumerKey, kConsumerSecret};
    testing::TracedRuntime traced;
    // Not owned here; the installed services own the object, so the pointer is valid only as long
    // as traced is.
    fake::FakeSystem* system = nullptr;
    std::unique_ptr<DesktopMicroblog> microblog;
};

TEST_F(DesktopMicroblogTest, TheFirstPostSignsInThroughTheBrowserAndTheSecondGoesStraightOut) {
    client().init(kConsumerKey, kConsumerSecret);
    Heard first;
    tweet("I fed 1,200 Food! https://example.test/app", first);
    ASSERT_TRUE(runUntil([this] { return !openedLinks().empty(); }));
    // Comparing the whole vector also proves that just one page was opened.
    EXPECT_EQ(openedLinks(), std::vector<std::string>{server.base() + "/oauth/authenticate?oauth_token=" +
                                                      FakeMicroblogServer::requestToken});
    // The first request the server saw is the one for a request token, and its Authorization
    // header carries the address the client listens on for the browser's return.
    const auto callback =
        testservers::oauthFields(server.requests().at(0).headers.at("Authorization")).at("oauth_callback");
    EXPECT_THAT(callback, ::testing::StartsWith("http://127.0.0.1:"));
    EXPECT_EQ(first.total(), 0) << "waits for the player";

    const BrowsedPage page = browse();
    EXPECT_TRUE(page.fetched) << page.error;
    ASSERT_TRUE(runUntil([&] { return first.total() > 0; }));
    ASSERT_EQ(first.successes.size(), 1u) << ::testing::PrintToString(server.refusals());
    EXPECT_EQ(first.successes[0].requestName, "tweet");
    EXPECT_EQ(first.successes[0].screenName, FakeMicroblogServer::screenName);
    EXPECT_EQ(first.successes[0].answer, nlohmann::json({{"id_str", "4242000001"}}));

    // The second post reuses the token from the first sign-in, which is why the counts below stay
    // at one page, one request token and one access token.
    Heard second;
    tweet("again", second);
    ASSERT_TRUE(runUntil([&] { return second.total() > 0; }));
    EXPECT_EQ(second.successes.size(), 1u);
    EXPECT_EQ(openedLinks().size(), 1u) << "no second sign-in";
    EXPECT_EQ(requestsTo("/oauth/request_token"), 1);
    EXPECT_EQ(requestsTo("/oauth/access_token"), 1);
    EXPECT_EQ(server.statuses(), (std::vector<std::string>{"I fed 1,200 Food! https://example.test/app", "again"}));
    EXPECT_THAT(server.refusals(), IsEmpty());
}

TEST_F(DesktopMicroblogTest, StatusesOfEveryKindOfCharacterAreSignedSoTheServiceTakesThem) {
    client().init(kConsumerKey, kConsumerSecret);
    signIn();
    // Each text strains a different part of form encoding and signing. In a form body a bare "+"
    // reads as a space, "&" and "=" would split the pair and "%" would start an escape; the others
    // bring in multi-byte UTF-8, a line break and a body of more than 10 KiB.
    const std::string statuses[] = {
        "spaces  and\ttabs",
        "1+1=2",
        "fish & chips",
        "100% fed",
        "a=b&c=d",
        "~*'()!@#$[]",
        "caf\xC3\xA9 \xF0\x9F\x8D\x94",
        "line\nbreak",
        std::string(10 * 1024, 'x') + " end",
    };
    for (const std::string& status : statuses) {
        // Cut to 24 characters so that the long status does not fill the failure output.
        SCOPED_TRACE(status.substr(0, 24));
        Heard heard;
        tweet(status, heard);
        ASSERT_TRUE(runUntil([&] { return heard.total() > 0; }));
        EXPECT_EQ(heard.successes.size(), 1u) << ::testing::PrintToString(server.refusals());
        // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both texts in full, 10 KiB each
        // for the last one.
        EXPECT_TRUE(server.statuses().back() == status) << "the service read another text";
    }
    EXPECT_THAT(server.refusals(), IsEmpty());
}

TEST_F(DesktopMicroblogTest, RequestsAreStampedWithTheCalendarClock) {
    client().init(kConsumerKey, kConsumerSecret);
    // Moving the scheduler's calendar sets it apart from the machine's own clock, so a stamp taken
    // from the latter would not match.
    traced.runtime.scheduler().moveCalendar(3600);
    Heard heard;
    tweet("now", heard);
    ASSERT_TRUE(runUntil([this] { return !server.requests().empty(); }));
    const auto fields = testservers::oauthFields(server.requests()[0].headers.at("Authorization"));
    EXPECT_EQ(fields.at("oauth_timestamp"), std::to_string(traced.runtime.scheduler().calendarSeconds()));
}

TEST_F(DesktopMicroblogTest, WithoutCredentialsOrAnEndpointEveryRequestFailsWithoutAConnection) {
    struct Case {
        const char* name;
        std::string key, secret;
        bool endpoint;
    };
    const Case cases[] = {
        {"no consumer secret", kConsumerKey, "", true},
        {"no consumer key", "", kConsumerSecret, true},
        {"no endpoint", kConsumerKey, kConsumerSecret, false},
    };
    // Every case lacks exactly one of the three things the client needs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client(c.endpoint ? Endpoint::parse(server.base()) : std::nullopt).init(c.key, c.secret);
        Heard heard;
        tweet("hello", heard);
        // The failure must arrive through the main queue and not from within send(), so nothing
        // may be heard before the drain.
        EXPECT_EQ(heard.total(), 0) << "not inside the call";
        // A single drain is enough, since no network answer is awaited.
        traced.runtime.mainQueue().drain();
        EXPECT_EQ(heard.failures, 1);
        EXPECT_EQ(heard.total(), 1);
    }
    // Checked after the loop, so it covers all the cases together.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_THAT(openedLinks(), IsEmpty());
}

TEST_F(DesktopMicroblogTest, ARequestTokenAnswerWithoutATokenFailsAndOpensNoPage) {
    // In turn: a form answer lacking oauth_token, a page of HTML, 8 MiB (8 << 20 bytes) of one
    // letter, and a complete pair of tokens spoilt by status 503. The last shows that the status
    // counts as well as the body.
    const testservers::CannedReply answers[] = {
        {200, "oauth_token_secret=s&oauth_callback_confirmed=true", "application/x-www-form-urlencoded"},
        {200, "<html><body>Welcome!</body></html>", "text/html"},
        {200, std::string(8 << 20, 'a'), "application/x-www-form-urlencoded"},
        {503, "oauth_token=t&oauth_token_secret=s", "application/x-www-form-urlencoded"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.body.substr(0, 40));
        server.answerRequestTokenWith(answer);
        client().init(kConsumerKey, kConsumerSecret);
        Heard heard;
        tweet("hello", heard);
        ASSERT_TRUE(runUntil([&] { return heard.total() > 0; }));
        EXPECT_EQ(heard.failures, 1);
    }
    EXPECT_THAT(openedLinks(), IsEmpty());
}

TEST_F(DesktopMicroblogTest, AWrongConsumerSecretIsRefusedByTheServiceAndFails) {
    client().init(kConsumerKey, "not-the-secret");
    Heard heard;
    tweet("hello", heard);
    ASSERT_TRUE(runUntil([&] { return heard.total() > 0; }));
    EXPECT_EQ(heard.failures, 1);
    // Exactly one refusal means that the client gave up after the first rejected request and did
    // not try again.
    EXPECT_THAT(server.refusals(), ::testing::ElementsAre(HasSubstr("bad signature")));
}

TEST_F(DesktopMicroblogTest, ARefusedAuthorisationCancelsAndAsksForNoAccessToken) {
    server.refuseAuthorisation(true);
    client().init(kConsumerKey, kConsumerSecret);
    Heard heard;
    tweet("hello", heard);
    // The service turns the player down here, and the browser's return tells the client so. This
    // counts as a cancel, not as a failure.
    browse();
    ASSERT_TRUE(runUntil([&] { return heard.total() > 0; }));
    EXPECT_EQ(heard.cancels, 1);
    EXPECT_EQ(requestsTo("/oauth/access_token"), 0);
}

TEST_F(DesktopMicroblogTest, AnAccessTokenAnswerWithoutATokenEndsSilently) {
    // Status 200 with user fields but no oauth_token: the exchange ends without a call to any of
    // the handlers and without a post.
    server.answerAccessTokenWith({200, "user_id=4242&screen_name=player", "application/x-www-form-urlencoded"});
    client().init(kConsumerKey, kConsumerSecret);
    Heard heard;
    tweet("hello", heard);
    browse();
    // There is no outcome to wait for, so the test waits for the request itself and then lets the
    // queue run dry.
    ASSERT_TRUE(runUntil([this] { return requestsTo("/oauth/access_token") == 1; }));
    settle();
    EXPECT_EQ(heard.total(), 0);
    EXPECT_THAT(server.statuses(), IsEmpty());
}

TEST_F(DesktopMicroblogTest, AReturnWithAnotherTokenIsRefusedAndTheListenerGoesOnWaiting) {
    client().init(kConsumerKey, kConsumerSecret);
    Heard heard;
    tweet("hello", heard);
    ASSERT_TRUE(runUntil([this] { return !openedLinks().empty(); }));
    const auto callback =
        testservers::oauthFields(server.requests().at(0).headers.at("Authorization")).at("oauth_callback");

    // Goes to the client's listener directly, bypassing the service, with a token that the client
    // was not given.
    const BrowsedPage forged = browseLoopback(callback + "?oauth_token=forged&oauth_verifier=guess");
    EXPECT_EQ(forged.status, 403);
    settle();
    EXPECT_EQ(heard.total(), 0);
    EXPECT_EQ(requestsTo("/oauth/access_token"), 0);

    // The genuine return still gets through afterwards, so the 403 did not close the listener or
    // end the sign-in.
    browse();
    ASSERT_TRUE(runUntil([&] { return heard.total() > 0; }));
    EXPECT_EQ(heard.successes.size(), 1u);
}

TEST_F(DesktopMicroblogTest, NoSecretOrTokenReachesTheTrace) {
    client().init(kConsumerKey, kConsumerSecret);
    signIn();
    const std::string trace = traced.traced.str();
    // These two positive checks show that the trace was recording; without them an empty trace
    // would pass the checks below.
    EXPECT_THAT(trace, HasSubstr("microblog send tweet POST statuses/update.json"));
    EXPECT_THAT(trace, HasSubstr("http POST " + server.base() + "/1.1/statuses/update.json"));
    for (const char* secret : {kConsumerSecret, FakeMicroblogServer::requestSecret, FakeMicroblogServer::accessToken,
                               FakeMicroblogServer::accessSecret, FakeMicroblogServer::verifier})
        EXPECT_THAT(trace, Not(HasSubstr(secret)));
}

} // namespace
} // namespace engine
