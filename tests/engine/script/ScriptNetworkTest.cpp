// `settle` and `browse`: scripted sessions that wait for the network and
// play the player's browser.
#include "engine/script/ScriptParser.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "engine/services/desktop/LoopbackListener.hpp"

#include "engine/TestRuntime.hpp"
#include "servers/LocalServer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh runtime, link and pair of streams, so neither clock nor messages carry
// over from one test to the next.
class ScriptNetworkTest : public ::testing::Test {
protected:
    // Parses the text and runs it at once, returning the status of runScript: 0 for a clean run, 2
    // for a fault, whose text then stands in errors.
    int run(const std::string& text) {
        std::istringstream in(text);
        const Script script = parseScript(in);
        ScriptContext context{runtime(), {}, out};
        // The link is read when the script asks for it, not when the context is built, so lastLink
        // has to be set before run is called.
        context.lastOpenedLink = [this] { return lastLink; };
        return runScript(script, context, errors);
    }
    Runtime& runtime() { return test.runtime; }

    testing::TestRuntime test;
    std::optional<std::string> lastLink;
    std::ostringstream out, errors;
};

TEST_F(ScriptNetworkTest, SettleWaitsInRealTimeForAnAnswerInFlightWithoutMovingTheClock) {
    MainQueue& queue = runtime().mainQueue();
    std::vector<std::string> delivered;
    // expect() is evaluated in the capture list, on this thread and before the new one starts. The
    // queue therefore knows of an answer in flight when settle begins; calling it inside the
    // thread would let settle find an idle queue and return early.
    std::thread network([&queue, &delivered, expected = queue.expect()]() mutable {
        std::this_thread::sleep_for(300ms);
        queue.post(std::move(expected), [&delivered] { delivered.push_back("answer"); });
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run("settle\n"), 0) << errors.str();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    network.join();
    EXPECT_EQ(delivered, std::vector<std::string>{"answer"});
    // The 300 ms passed in real time only; the scheduler that drives tweens and timers has not
    // moved.
    EXPECT_DOUBLE_EQ(runtime().scheduler().nowMs(), 0);
    EXPECT_TRUE(queue.idle());
}

TEST_F(ScriptNetworkTest, BrowseFollowsRedirectsToTheListenerAndDeliversItsAnswer) {
    std::optional<BrowserReturn> returned;
    auto listener = LoopbackListener::open(runtime().mainQueue(), [&](const BrowserReturn& r) { returned = r; });
    ASSERT_TRUE(listener);
    // The listener has to be open before the sign-in server is built, because its address goes
    // into the second redirect.
    const std::string back = listener->address();
    testservers::LocalServer signIn([&back](httplib::Server& server) {
        server.Get("/first", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/second"); });
        server.Get("/second",
                   [&back](const httplib::Request&, httplib::Response& res) { res.set_redirect(back + "?code=42"); });
    });
    lastLink = "https://example.test/not-this-one";
    // Replaces the address above, so browse has to take the link opened last. The path is /first,
    // then /second, then the listener with ?code=42, which arrives as the pair code and 42.
    lastLink = signIn.url("/first");
    EXPECT_EQ(run("browse\n"), 0) << errors.str();
    ASSERT_TRUE(returned) << "browse settles: the listener's answer was delivered";
    EXPECT_EQ(returned->query, (QueryPairs{{"code", "42"}}));
}

TEST_F(ScriptNetworkTest, BrowseIsAFaultOfTheLineOffTheLoopbackOrWithNothingOpened) {
    testservers::LocalServer elsewhere([](httplib::Server& server) {
        server.Get("/away",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("https://example.test/"); });
    });
    struct Case {
        std::optional<std::string> link;
        std::string message;
    };
    const std::vector<Case> cases{
        {std::nullopt, "script:2: no address was opened to browse"},
        {"https://example.test/dialog",
         "script:2: will not browse https://example.test/dialog: only http://127.0.0.1 addresses"},
        {"http://localhost:1/", "script:2: will not browse http://localhost:1/: only http://127.0.0.1 addresses"},
        {elsewhere.url("/away"), "script:2: will not browse https://example.test/: only http://127.0.0.1 addresses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        lastLink = c.link;
        // The stream is shared by the runs of this loop; without the reset the second comparison
        // would still see the first message.
        errors.str({});
        EXPECT_EQ(run("settle\nbrowse\nsettle\n"), 2);
        EXPECT_EQ(errors.str(), c.message + "\n");
    }
    // Only the last case leads to this server, and its one page is fetched once before the
    // redirect is refused.
    EXPECT_EQ(elsewhere.connections(), 1);
}

} // namespace
} // namespace engine
