// Scripted sessions of the built game that sign in to a fake graph server
// through the browser, while another local process that has read the game's
// redirect address off the browser's command line tries to sign the game in
// to its own account, or holds connections to the address open.
#include "GraphSession.hpp"
#include "servers/LoopbackSocket.hpp"

namespace vorpido::testing {
namespace {

// The address's port and target: http://127.0.0.1:PORT/TARGET.
std::pair<int, std::string> portAndTarget(const std::string& url) {
    const std::string rest = url.substr(std::string("http://127.0.0.1:").size());
    const auto slash = rest.find('/');
    return {std::stoi(rest.substr(0, slash)), rest.substr(slash)};
}

class SignInSessionTest : public GraphSessionTest {
protected:
    void SetUp() override {
        useGraph(/*withToken=*/false);
        graph.answer("POST", "/me/feed", {200, R"({"id":"1_2"})"});
    }
    void TearDown() override {
        for (const int fd : held)
            if (fd >= 0) ::close(fd);
    }
    // The feed post went out once, with the token the real sign-in bought.
    void expectSignedInAsThePlayer() {
        const auto feed = calls("POST", "/me/feed");
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed[0].param("access_token"), graph.token());
    }

    std::vector<int> held;
};

TEST_F(SignInSessionTest, AForgedReturnWithTheStolenAddressIsRefusedAndTheRealOneSignsIn) {
    std::vector<int> statuses;
    graph.onSignInPage([&statuses](const std::string& redirectUri) {
        const auto [port, target] = portAndTarget(redirectUri);
        httplib::Client listener("127.0.0.1", port);
        for (const char* forged : {"?access_token=attacker-token", "?access_token=attacker-token&state=guessed",
                                   "?code=attacker-code", "?code=attacker-code&state=guessed"}) {
            const auto reply = listener.Get(target + forged);
            statuses.push_back(reply ? reply->status : -1);
        }
    });
    const SessionOutput out = player.play("tap fbBtn\nbrowse\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(statuses, (std::vector<int>{403, 403, 403, 403}));
    expectSignedInAsThePlayer();
    EXPECT_EQ(graph.tokenExchanges().size(), 1u) << "only the real code was exchanged";
    expectNoToken(out, graph.token());
}

TEST_F(SignInSessionTest, ConnectionsHeldOpenToTheListenerNeverDelayTheBrowser) {
    // Each held the browser up for five seconds; 22 of them made the sign-in fail.
    graph.onSignInPage([this](const std::string& redirectUri) {
        const auto [port, target] = portAndTarget(redirectUri);
        for (int i = 0; i < 30; ++i) held.push_back(testservers::connectAndSend(port, i % 2 ? "" : "GET " + target));
    });
    const SessionOutput out = player.play("tap fbBtn\nbrowse\nstate\n");
    ASSERT_EQ(out.status, 0);
    expectSignedInAsThePlayer();
}

} // namespace
} // namespace vorpido::testing
