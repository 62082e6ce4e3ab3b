// Scripted sessions of the demo program that use the network: settings from
// the environment and the settings file, `settle`, `browse`, and the social
// network's sign-in through the loopback listener.
#include "DemoSession.hpp"
#include "servers/FakeGraphServer.hpp"
#include "servers/FakePromotionsServer.hpp"

#include <gmock/gmock.h>

namespace {

using namespace demosession;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Runs the demo against small servers inside the test process. The promotions server is a member,
// so a test starts with a new one and no recorded requests; its address reaches the program only
// if the test passes it on.
class NetworkSessionTest : public DemoSessionTest {
protected:
    // The user's own settings never reach a test: the configuration
    // directory is the test's, and `variables` are the only settings.
    Outcome playWith(const std::string& variables, const std::string& script, const std::string& options = "") {
        const std::string prefix = "env XDG_CONFIG_HOME='" + (dir / "config").string() + "' " + variables;
        return launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" +
                          writeScript(script).string() + "' " + options,
                      prefix);
    }
    // Takes the log from the last state line, which holds the entries of the session so far.
    // Without a state line the result is empty, so a caller that uses back() needs one in its
    // script and should assert the exit status first.
    std::vector<std::string> logOf(const Outcome& run) {
        const auto states = run.states();
        return states.empty() ? std::vector<std::string>{} : states.back()["log"].get<std::vector<std::string>>();
    }

    testservers::FakePromotionsServer promotions;
};

// The server holds its answer back for 300 ms of real time. settle waits for that, yet the
// program's own clock still reads 0 because no advance line has run.
TEST_F(NetworkSessionTest, SettleReceivesALateAnswerWithoutMovingTheClock) {
    promotions.answer({200, R"({"offers":[]})", "application/json", 300ms});
    const Outcome run = playWith("ENGINEDEMO_PROMOTIONS_URL=" + promotions.base(), "tap fetch\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(logOf(run), (std::vector<std::string>{"applicationStart", R"(fetched 200 {"offers":[]})"}));
    EXPECT_EQ(run.states().back()["timeMs"], 0);
    ASSERT_EQ(promotions.requests().size(), 1u);
    EXPECT_EQ(promotions.requests()[0].param("game"), "demo");
}

TEST_F(NetworkSessionTest, AnAnswerThatNeverComesFailsTheSettleLineAfterTenSeconds) {
    // The request is accepted but never answered, so this test takes at least ten real seconds.
    promotions.answer({.never = true});
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = playWith("ENGINEDEMO_PROMOTIONS_URL=" + promotions.base(), "tap fetch\n\nsettle\nstate\n");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:3: the network is still busy after 10 s\n");
    EXPECT_TRUE(run.states().empty()) << "nothing after the fault ran";
    EXPECT_GE(took, 10s);
}

TEST_F(NetworkSessionTest, TheSettingsFileServesWhenTheEnvironmentIsSilent) {
    fs::create_directories(dir / "config" / "enginedemo");
    // In the file the key has no ENGINEDEMO_ prefix, unlike the environment variable. The stream
    // is a temporary, so the file is written and closed by the end of this statement, before the
    // program starts.
    std::ofstream(dir / "config" / "enginedemo" / "settings.json")
        << R"({"PROMOTIONS_URL": ")" << promotions.base() << R"("})";
    const Outcome run = playWith("", "tap fetch\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(logOf(run).back(), "fetched 200 {}");
}

// Both servers are listening, but their addresses are not passed on. Zero connections together
// with no http line in the trace show that the program does not try to reach anything by itself.
TEST_F(NetworkSessionTest, WithNoEndpointSetNothingIsConfiguredAndNothingIsReached) {
    testservers::FakeGraphServer graph;
    const Outcome run = playWith("", "tap fetch\ntap signin\nsettle\nstate\n", "--trace");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto log = logOf(run);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "fetch not configured");
    EXPECT_THAT(log[2], HasSubstr("login failed: social network not configured"));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("http ")));
    EXPECT_EQ(promotions.connections(), 0);
    EXPECT_EQ(graph.connections(), 0);
}

// The sign-in button opens the login address, browse plays the part of the browser, and the token
// that comes back goes out with the request for the name. No settle follows browse, so browse has
// to see all of this through before the state line is read.
TEST_F(NetworkSessionTest, LogsInThroughTheBrowserAndSendsTheTokenOnTheGraphRequest) {
    testservers::FakeGraphServer graph;
    graph.answer("GET", "/me", {200, R"({"name":"Ann"})"});
    const Outcome run =
        playWith("ENGINEDEMO_GRAPH_URL=" + graph.base(), "tap signin\nsettle\nbrowse\nstate\n", "--trace");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(logOf(run).back(), R"(request {"name":"Ann"})");
    EXPECT_THAT(run.out, HasSubstr("social login basic_info\nurl " + graph.base() + "/dialog/oauth?client_id="));
    EXPECT_THAT(run.out,
                HasSubstr("social request GET me\nhttp GET " + graph.base() + "/me?fields=name&access_token=***\n"));
    // The token must not appear in either output stream, where the trace shows three stars in its
    // place. The server's record below proves that the real one was sent.
    EXPECT_THAT(run.out + run.err, ::testing::Not(HasSubstr(graph.token())));
    ASSERT_EQ(graph.graphCalls().size(), 1u);
    EXPECT_EQ(graph.graphCalls()[0].param("access_token"), graph.token());
}

// With a token given beforehand the script needs no browse line, and the missing url line in the
// trace shows that no login page was opened.
TEST_F(NetworkSessionTest, ATokenInTheEnvironmentLogsInWithoutTheBrowser) {
    testservers::FakeGraphServer graph;
    graph.answer("GET", "/me", {200, R"({"name":"Ann"})"});
    const Outcome run = playWith("ENGINEDEMO_GRAPH_URL=" + graph.base() + " ENGINEDEMO_GRAPH_TOKEN=" + graph.token(),
                                 "tap signin\nsettle\nstate\n", "--trace");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(logOf(run).back(), R"(request {"name":"Ann"})");
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("url ")));
    EXPECT_THAT(run.out + run.err, ::testing::Not(HasSubstr(graph.token())));
}

} // namespace
