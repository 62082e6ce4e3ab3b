#pragma once
// The social network as our tests see it: a sign-in page and web dialogs that
// send the browser back to the game's redirect address, and a graph API that
// answers each method and path as the test says, checking the access token.
#include "LocalServer.hpp"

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
    // What the sign-in page adds to the redirect: by default the token.
    void signInAnswer(Pairs pairs);
    // What a dialog page adds to the redirect: by default a completed request.
    void dialogAnswer(Pairs pairs);

    // Graph API calls, and the visits to the sign-in and dialog pages.
    std::vector<RecordedRequest> graphCalls() const { return graphCalls_.all(); }
    std::vector<RecordedRequest> pageVisits() const { return pageVisits_.all(); }

private:
    void redirectBack(const httplib::Request& request, httplib::Response& response, const Pairs& pairs);
    void serveGraph(const httplib::Request& request, httplib::Response& response);

    std::string token_;
    mutable std::mutex mutex_;
    std::map<std::string, CannedReply> replies_; // "METHOD /path"
    Pairs signInPairs_, dialogPairs_;
    RecordedRequests graphCalls_, pageVisits_;
    LocalServer server_; // last: stops before the rest goes
};

} // namespace testservers
