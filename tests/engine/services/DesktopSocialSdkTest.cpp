// The desktop social SDK as a graph API client, against the fake graph
// server, with the browser played by the scripted sessions' browser.
#include "engine/services/desktop/DesktopSocialSdk.hpp"

#include "engine/script/LoopbackBrowser.hpp"
#include "engine/services/desktop/CurlHttp.hpp"
#include "engine/services/desktop/DesktopSystem.hpp"
#include "engine/services/oauth/Pkce.hpp"
#include "engine/services/web/WebAddress.hpp"
#include "servers/FakeGraphServer.hpp"

#include "ScratchDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using Phase = SocialEventPhase;

constexpr const char* kAppId = "100000000000042";

// Accepts any scheme, reports success and only notes the address, so no real browser starts. The
// list belongs to the fixture because the opener itself is handed over to DesktopSystem.
class RecordingOpener : public UrlOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    bool handlesScheme(const std::string&) override { return true; }
    bool open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

// The address's query, decoded.
QueryPairs queryOf(const std::string& url) {
    // Takes what follows the first question mark. An address without one, or a query that cannot
    // be decoded, gives an empty list, so later lookups simply find nothing.
    const auto start = url.find('?');
    return start == std::string::npos ? QueryPairs{} : decodeQuery(url.substr(start + 1)).value_or(QueryPairs{});
}

class DesktopSocialSdkTest : public ::testing::Test {
protected:
    DesktopSocialSdkTest() { trace.setOutput(&traced); }

    void make(const GraphSettings& settings) {
        social = std::make_unique<DesktopSocialSdk>(queue, trace, http, system, settings);
    }
    GraphSettings configured(std::string token = "") {
        return {Endpoint::parse(graph.base()), std::move(token), LoopbackListener::defaultTimeout};
    }
    SocialSdk::Handler recorder() {
        return [this](const SocialEvent& event) { events.push_back(event); };
    }
    // A login whose handler asks for the player's record once logged in.
    void loginThenAskForMe(const std::vector<std::string>& permissions = {"basic_info"}) {
        social->login(
            kAppId,
            [this](const SocialEvent& event) {
                events.push_back(event);
                if (event.phase == Phase::Login) social->request("me", "GET", {{"fields", "name"}});
            },
            permissions);
    }
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!queue.idle() && std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(queue.idle()) << "still busy after 10 s";
    }
    void browse() {
        ASSERT_FALSE(opened.empty()) << "nothing was opened in the browser";
        const BrowsedPage page = browseLoopback(opened.back());
        ASSERT_TRUE(page.fetched) << page.error;
        settle();
    }
    std::vector<Phase> phases() const {
        std::vector<Phase> seen;
        for (const auto& event : events) seen.push_back(event.phase);
        return seen;
    }

    // Declared first, so the server outlives the clients that talk to it.
    testservers::FakeGraphServer graph;
    std::ostringstream traced;
    Trace trace;
    MainQueue queue;
    CurlHttp http{queue, trace, "tester/2"};
    // Declared before system, whose opener keeps a reference to this list.
    std::vector<std::string> opened;
    Scheduler scheduler{0};
    testing::ScratchDirectory scratch;
    DesktopSystem system{
        std::make_unique<RecordingOpener>(opened), trace, scheduler, scratch / "notifications.json", {}};
    // Declared after the queue, trace, HTTP service and system it is given, so it is destroyed
    // before them.
    std::unique_ptr<DesktopSocialSdk> social;
    std::vector<SocialEvent> events;
};

TEST_F(DesktopSocialSdkTest, ATokenFromTheSettingsLogsInAtOnceAndGoesWithEveryRequest) {
    // The fake server's answer is set up before the request that will ask for it.
    graph.answer("GET", "/me", {200, R"({"id":"42","name":"Ann"})"});
    make(configured(graph.token()));
    loginThenAskForMe();
    EXPECT_TRUE(events.empty()) << "answered inside the call";
    settle();
    // ASSERT rather than EXPECT, because the lines below index into events.
    ASSERT_EQ(phases(), (std::vector{Phase::Login, Phase::Request}));
    EXPECT_FALSE(events[1].isError) << events[1].errorMessage;
    EXPECT_EQ(events[1].response, R"({"id":"42","name":"Ann"})");
    EXPECT_TRUE(opened.empty()) << "no browser needed";
    ASSERT_EQ(graph.graphCalls().size(), 1u);
    EXPECT_EQ(graph.graphCalls()[0].param("access_token"), graph.token());
    EXPECT_EQ(graph.graphCalls()[0].param("fields"), "name");
    // The order is login, request, then the HTTP call it causes. The token is added last and
    // masked, while other parameters stay readable.
    EXPECT_EQ(traced.str(), "social login basic_info\nsocial request GET me\nhttp GET " + graph.base() +
                                "/me?fields=name&access_token=***\n");
}

TEST_F(DesktopSocialSdkTest, WithoutATokenTheBrowserSignsInWithPkceAndTheTokenIsKeptForTheRun) {
    graph.answer("GET", "/me", {200, R"({"name":"Ann"})"});
    make(configured());
    loginThenAskForMe({"basic_info", "user_friends"});
    settle();
    EXPECT_TRUE(events.empty()) << "waits for the browser";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], ::testing::StartsWith(graph.base() + "/dialog/oauth?"));
    const QueryPairs query = queryOf(opened[0]);
    std::vector<std::string> keys;
    for (const auto& pair : query) keys.push_back(pair.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"client_id", "redirect_uri", "scope", "response_type", "state",
                                              "code_challenge", "code_challenge_method"}));
    EXPECT_EQ(queryValue(query, "client_id"), kAppId);
    EXPECT_EQ(queryValue(query, "scope"), "basic_info,user_friends");
    EXPECT_EQ(queryValue(query, "response_type"), "code");
    EXPECT_EQ(queryValue(query, "code_challenge_method"), "S256");
    EXPECT_EQ(queryValue(query, "state").value_or("").size(), 43u);
    const std::string redirect = queryValue(query, "redirect_uri").value_or("");
    const auto back = parseWebAddress(redirect);
    EXPECT_TRUE(back && isLoopbackHttp(*back));

    browse();
    ASSERT_EQ(phases(), (std::vector{Phase::Login, Phase::Request}));
    EXPECT_EQ(events[1].response, R"({"name":"Ann"})");
    EXPECT_EQ(graph.graphCalls().at(0).param("access_token"), graph.token());
    ASSERT_EQ(graph.tokenExchanges().size(), 1u) << "the fake checks the code, redirect and verifier";
    const auto exchange = graph.tokenExchanges()[0];
    EXPECT_EQ(exchange.param("client_id"), kAppId);
    EXPECT_EQ(exchange.param("redirect_uri"), redirect);
    EXPECT_EQ(exchange.headers.at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(oauth::s256Challenge(exchange.param("code_verifier")), queryValue(query, "code_challenge"));

    events.clear();
    loginThenAskForMe();
    settle();
    EXPECT_EQ(phases(), (std::vector{Phase::Login, Phase::Request}));
    EXPECT_EQ(opened.size(), 1u) << "signed in once for the run";
    EXPECT_THAT(traced.str(),
                HasSubstr("social login basic_info,user_friends\nurl " + graph.base() + "/dialog/oauth?"));
    EXPECT_THAT(traced.str(), HasSubstr("http POST " + graph.base() + "/oauth/access_token\n"));
    EXPECT_THAT(traced.str(), HasSubstr("http GET " + graph.base() + "/me?fields=name&access_token=***\n"));
    EXPECT_THAT(traced.str(), Not(HasSubstr(graph.token())));
    EXPECT_THAT(traced.str(), Not(HasSubstr(exchange.param("code_verifier"))));
}

TEST_F(DesktopSocialSdkTest, ForgedReturnsWithTheStolenAddressAreRefusedAndTheListenerGoesOnWaiting) {
    // Another local process can read the address, and the state, off the
    // browser's command line; it has neither the page's code nor the verifier.
    struct Flow {
        const char* name;
        bool isDialog;
        std::vector<Phase> phases;
    };
    const std::vector<Flow> flows{
        {"sign-in", false, {Phase::Login}},
        {"dialog", true, {Phase::Login, Phase::Dialog}},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        events.clear();
        opened.clear();
        make(configured(flow.isDialog ? graph.token() : ""));
        social->login(kAppId, recorder(), {"basic_info"});
        if (flow.isDialog) social->showDialog("apprequests", {{"to", "7"}});
        settle();
        const std::size_t heard = events.size();
        ASSERT_EQ(opened.size(), 1u);
        const QueryPairs query = queryOf(opened[0]);
        const std::string stolen = queryValue(query, "redirect_uri").value_or("");
        const std::string state = queryValue(query, "state").value_or("");
        ASSERT_FALSE(state.empty());
        for (const std::string& forged : std::vector<std::string>{
                 "?access_token=evil", "?access_token=evil&state=" + state, "?code=evil", "?code=evil&state=wrong",
                 "?request=1&to%5B0%5D=7", "?request=1&state=" + state + "x", "?error=access_denied"}) {
            SCOPED_TRACE(forged);
            const BrowsedPage page = browseLoopback(stolen + forged);
            EXPECT_TRUE(page.fetched) << page.error;
            EXPECT_EQ(page.status, 403);
        }
        settle();
        EXPECT_EQ(events.size(), heard) << "a forged return reached the game";
        browse();
        ASSERT_EQ(phases(), flow.phases);
        EXPECT_FALSE(events.back().isError) << events.back().errorMessage;
        EXPECT_EQ(events.back().didComplete, flow.isDialog);
    }
    graph.answer("GET", "/me", {200, "{}"});
    social->request("me", "GET", {});
    settle();
    EXPECT_EQ(graph.graphCalls().at(0).param("access_token"), graph.token());
}

TEST_F(DesktopSocialSdkTest, ASignInWithoutATokenIsCancelledOrFailedAndRequestsStayHome) {
    struct Case {
        const char* name;
        std::optional<testservers::Pairs> answer; // what the page sends back instead of a code
        std::optional<testservers::CannedReply> exchange;
        bool browses;
        Phase phase;
        const char* message;
    };
    const auto tokenAnswer = [](std::string body) { return testservers::CannedReply{200, std::move(body)}; };
    const std::vector<Case> cases{
        {"the player refuses",
         testservers::Pairs{{"error", "access_denied"}, {"error_description", "Permissions error"}},
         {},
         true,
         Phase::LoginCancelled,
         "Permissions error"},
        {"a return with neither",
         testservers::Pairs{},
         {},
         true,
         Phase::LoginFailed,
         "the sign-in page answered without a code"},
        {"nobody comes back", {}, {}, false, Phase::LoginFailed, "the sign-in timed out"},
        {"the exchange is refused",
         {},
         testservers::CannedReply{400, R"({"error":{"message":"bad code"}})"},
         true,
         Phase::LoginFailed,
         "the sign-in code bought no token (answer 400)"},
        {"an answer without a token",
         {},
         tokenAnswer(R"({"token_type":"bearer"})"),
         true,
         Phase::LoginFailed,
         "the sign-in code bought no token (answer 200)"},
        {"a token of another type",
         {},
         tokenAnswer(R"({"access_token":"t","token_type":"mac"})"),
         true,
         Phase::LoginFailed,
         "the sign-in code bought no token (answer 200)"},
        {"a token answer that is not JSON",
         {},
         tokenAnswer("access_token=t"),
         true,
         Phase::LoginFailed,
         "the sign-in code bought no token (answer 200)"},
        {"a token answer nested too deep",
         {},
         tokenAnswer(std::string(100000, '[') + std::string(100000, ']')),
         true,
         Phase::LoginFailed,
         "the sign-in code bought no token (answer 200)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        opened.clear();
        graph.signInAnswer(c.answer);
        graph.exchangeAnswer(c.exchange);
        GraphSettings settings = configured();
        settings.browserTimeout = 200ms;
        make(settings);
        social->login(kAppId, recorder(), {"basic_info"});
        if (c.browses) {
            browse();
        } else {
            std::this_thread::sleep_for(300ms);
            settle();
        }
        ASSERT_EQ(phases(), std::vector{c.phase});
        EXPECT_EQ(events[0].errorMessage, c.message);
        social->request("me", "GET", {});
        settle();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_TRUE(events[1].isError);
        EXPECT_EQ(events[1].errorMessage, "not logged in to the social network");
    }
    EXPECT_TRUE(graph.graphCalls().empty());
}

TEST_F(DesktopSocialSdkTest, AnswersOfFourHundredOrMoreAreErrorsWithTheirBody) {
    // 400 is the first status that counts as an error; 302 is still a success. The body is passed
    // on in both cases.
    const std::vector<std::pair<int, bool>> statuses{{200, false}, {302, false}, {400, true}, {404, true}, {500, true}};
    make(configured(graph.token()));
    social->login(kAppId, recorder(), {"publish_actions"});
    settle();
    for (const auto& [status, isError] : statuses) {
        SCOPED_TRACE(status);
        graph.answer("POST", "/me/scores", {status, R"({"status":)" + std::to_string(status) + "}"});
        // Drops the login event on the first pass and the previous answer on later ones, so just
        // one event is expected below.
        events.clear();
        social->request("me/scores", "POST", {{"score", "125"}});
        settle();
        ASSERT_EQ(phases(), std::vector{Phase::Request});
        EXPECT_EQ(events[0].isError, isError);
        EXPECT_EQ(events[0].response, R"({"status":)" + std::to_string(status) + "}");
    }
    const auto call = graph.graphCalls().back();
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.param("score"), "125");
    EXPECT_EQ(call.param("access_token"), graph.token());
    // The parameters of a POST are sent as a form, so the content type has to say so.
    EXPECT_EQ(call.headers.at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_THAT(traced.str(), Not(HasSubstr(graph.token())));
}

TEST_F(DesktopSocialSdkTest, ARequestThatReachesNobodyIsAnError) {
    // A token in the settings lets the login succeed without any network, so the failure below
    // belongs to the request alone.
    make({Endpoint::parse("http://127.0.0.1:1"), "token"});
    social->login(kAppId, recorder(), {});
    // Sent before the login has been answered, since nothing is drained in between; the events
    // must still arrive in the order of the calls.
    social->request("me", "GET", {});
    settle();
    ASSERT_EQ(phases(), (std::vector{Phase::Login, Phase::Request}));
    EXPECT_TRUE(events[1].isError);
    EXPECT_FALSE(events[1].errorMessage.empty());
    // Even without a reply from the server the response is JSON, with an error entry, so a handler
    // that parses it still can.
    EXPECT_TRUE(nlohmann::json::parse(events[1].response).contains("error"));
}

TEST_F(DesktopSocialSdkTest, ADialogReportsCompletionErrorOrCancelWithTheQueryValues) {
    struct Case {
        const char* name;
        testservers::Pairs answer;
        bool browses, didComplete, isError;
        nlohmann::json response;
    };
    const std::vector<Case> cases{
        {"sent",
         {{"request", "420"}, {"to[0]", "7"}, {"to[1]", "8"}},
         true,
         true,
         false,
         {{"request", "420"}, {"to[0]", "7"}, {"to[1]", "8"}}},
        {"in error",
         {{"error_code", "4201"}, {"error_message", "User canceled the Dialog flow"}},
         true,
         false,
         true,
         {{"error_code", "4201"}, {"error_message", "User canceled the Dialog flow"}}},
        {"closed", {{"closed", "1"}}, true, false, false, {{"closed", "1"}}},
        {"never came back", {}, false, false, false, nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        opened.clear();
        graph.dialogAnswer(c.answer);
        GraphSettings settings = configured(graph.token());
        settings.browserTimeout = 200ms;
        make(settings);
        social->login(kAppId,
                      [this](const SocialEvent& event) {
                          events.push_back(event);
                          if (event.phase == Phase::Login)
                              social->showDialog("apprequests", {{"message", "Come & play"}, {"to", "7,8"}});
                      },
                      {"basic_info"});
        settle();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_THAT(opened[0], ::testing::StartsWith(graph.base() + "/dialog/apprequests?app_id=" + kAppId + "&"));
        const QueryPairs query = queryOf(opened[0]);
        EXPECT_EQ(queryValue(query, "message"), "Come & play");
        EXPECT_EQ(queryValue(query, "to"), "7,8");
        EXPECT_TRUE(queryValue(query, "redirect_uri"));
        EXPECT_EQ(queryValue(query, "state").value_or("").size(), 43u);
        if (c.browses) {
            browse();
        } else {
            std::this_thread::sleep_for(300ms);
            settle();
        }
        ASSERT_EQ(phases(), (std::vector{Phase::Login, Phase::Dialog}));
        EXPECT_EQ(events[1].didComplete, c.didComplete);
        EXPECT_EQ(events[1].isError, c.isError);
        EXPECT_EQ(nlohmann::json::parse(events[1].response), c.response);
    }
}

TEST_F(DesktopSocialSdkTest, LoginsWhileTheBrowserIsOpenShareOneSignIn) {
    make(configured());
    std::vector<std::string> heard;
    const auto handler = [&heard](const std::string& name) {
        return [&heard, name](const SocialEvent& event) {
            heard.push_back(name + (event.phase == Phase::Login ? " in" : " other"));
        };
    };
    social->login(kAppId, handler("first"), {"basic_info"});
    social->login(kAppId, handler("second"), {"publish_actions"});
    settle();
    EXPECT_EQ(opened.size(), 1u);
    browse();
    EXPECT_EQ(heard, (std::vector<std::string>{"first in", "second in"}));
}

TEST_F(DesktopSocialSdkTest, ARequestAnswersToTheLoginWhoseHandlerSentIt) {
    graph.answer("GET", "/me", {200, "{}"});
    make(configured(graph.token()));
    std::vector<std::string> heard;
    const auto operation = [this, &heard](const std::string& name) {
        return [this, &heard, name](const SocialEvent& event) {
            heard.push_back(name + (event.phase == Phase::Login ? " logged in" : " answered"));
            if (event.phase == Phase::Login) social->request("me", "GET", {});
        };
    };
    social->login(kAppId, operation("feed"), {"publish_actions"});
    social->login(kAppId, operation("friends"), {"basic_info"});
    settle();
    // The two answers may come in either order; each reaches its own login.
    EXPECT_THAT(heard, ::testing::UnorderedElementsAre("feed logged in", "friends logged in", "feed answered",
                                                       "friends answered"));
}

TEST_F(DesktopSocialSdkTest, UnconfiguredEverythingFailsQuietlyAndNothingIsReached) {
    // Empty settings leave the client with no graph address and no token.
    make({});
    social->login(kAppId, recorder(), {"basic_info", "user_friends"});
    social->request("me/friends", "GET", {{"limit", "5000"}});
    social->showDialog("apprequests", {{"to", "1,2"}});
    // Even a refusal that needs no network waits for the queue, so handlers do not run inside the
    // calls.
    EXPECT_TRUE(events.empty());
    settle();
    // Each of the three calls gets its own event, in the order of the calls, and all reach the
    // handler given at login although that login failed.
    ASSERT_EQ(phases(), (std::vector{Phase::LoginFailed, Phase::Request, Phase::Dialog}));
    for (const auto& event : events) {
        EXPECT_TRUE(event.isError);
        EXPECT_FALSE(event.didComplete);
        EXPECT_EQ(event.errorMessage, DesktopSocialSdk::notConfigured);
    }
    EXPECT_TRUE(opened.empty());
    // The fake server is running all the while, so zero connections means that nothing was tried,
    // not that nothing could be reached.
    EXPECT_EQ(graph.connections(), 0);
    // The calls are traced even so, but no url or http line follows them.
    EXPECT_EQ(traced.str(), "social login basic_info,user_friends\nsocial request GET me/friends\n"
                            "social dialog apprequests\n");
}

} // namespace
} // namespace engine
