#pragma once
// The social network as our tests see it: a sign-in page that speaks the
// native-app form of OAuth 2.0 with PKCE (a code for the `state` and S256
// challenge it was sent, bought back with its verifier), web dialogs that
// send the browser back to the game's redirect address with their `state`,
// and a graph API that answers each method and path as the test says,
// checking the access token.
#include "LocalServer.hpp"

#include <optional>

namespace testservers {

class FakeGraphServer {
public:
    static constexpr const char* defaultToken = "graph-token-0123456789";

    explicit FakeGraphServer(std::string token = defaultToken);

    std::string base() const { return server_.url(); }
    int connections() const { return server_.connections(); }
    const std::string& token() const { return token_; }

    // The graph API answers METHOD /PATH with `reply`. Anything not set is a
    // 404 with a graph error, and a wrong token a 400 with an OAuth error;
    // pictures (/ID/picture) need no token.
    void answer(const std::string& method, const std::string& path, CannedReply reply);
    // What the sign-in page sends back instead of a fresh code (an error, or
    // nothing at all); the page's `state` goes with it. Nothing: a code again.
    void signInAnswer(std::optional<Pairs> pairs);
    // What the code exchange answers instead of checking the code and giving
    // the token. Nothing: the real exchange again.
    void exchangeAnswer(std::optional<CannedReply> reply);
    // What a dialog page adds to the redirect beside its `state`: by default a completed request.
    void dialogAnswer(Pairs pairs);
    // Runs on the server's thread when the sign-in page is visited, before
    // the browser is sent back: how a test plays another local process that
    // has read the game's redirect address.
    void onSignInPage(std::function<void(const std::string& redirectUri)> visit);

    // Graph API calls, the visits to the sign-in and dialog pages, and the code exchanges.
    std::vector<RecordedRequest> graphCalls() const { return graphCalls_.all(); }
    std::vector<RecordedRequest> pageVisits() const { return pageVisits_.all(); }
    std::vector<RecordedRequest> tokenExchanges() const { return tokenExchanges_.all(); }

private:
    // A code the sign-in page gave, and what its exchange must match.
    struct IssuedCode {
        std::string clientId, redirectUri, challenge;
    };

    void serveSignIn(const httplib::Request& request, httplib::Response& response);
    void serveDialog(const httplib::Request& request, httplib::Response& response);
    void serveExchange(const httplib::Request& request, httplib::Response& response);
    void serveGraph(const httplib::Request& request, httplib::Response& response);
    // Why the exchange is refused, or empty when it buys the token.
    std::string faultOfExchange(const RecordedRequest& exchange);

    std::string token_;
    mutable std::mutex mutex_;
    std::map<std::string, CannedReply> replies_; // "METHOD /path"
    std::optional<Pairs> signInPairs_;
    std::optional<CannedReply> exchangeReply_;
    Pairs dialogPairs_;
    std::function<void(const std::string&)> onSignInPage_;
    std::map<std::string, IssuedCode> codes_;
    int codesIssued_ = 0;
    RecordedRequests graphCalls_, pageVisits_, tokenExchanges_;
    LocalServer server_; // last: stops before the rest goes
};

} // namespace testservers
