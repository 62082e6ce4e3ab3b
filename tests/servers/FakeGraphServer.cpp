/*
 * Plays a social network over local HTTP. Page requests are sent back to the address in their
 * redirect_uri with a prepared set of pairs added, while other paths are looked up by method and
 * path in a table the test fills. Tests may change these answers while the server is running, so
 * the setters and the handlers share one mutex. Page visits and graph calls are recorded in
 * separate lists.
 */
#include "FakeGraphServer.hpp"

namespace testservers {

// The pairs are built from token_, as the parameter has been moved from by then. server_ is
// initialised last, so its handlers find the other members ready.
FakeGraphServer::FakeGraphServer(std::string token)
    : token_(std::move(token)),
      signInPairs_{{"access_token", token_}, {"expires_in", "5183999"}},
      dialogPairs_{{"request", "420000000000001"}, {"to[0]", "100000000000001"}},
      server_([this](httplib::Server& server) {
          // Must be registered before the general dialog pattern, which matches /dialog/oauth too:
          // the first matching handler wins.
          server.Get(R"(/dialog/oauth)", [this](const httplib::Request& request, httplib::Response& response) {
              // redirectBack takes the pairs by reference and does not lock, so the lock is held
              // across the call.
              std::lock_guard lock(mutex_);
              redirectBack(request, response, signInPairs_);
          });
          server.Get(R"(/dialog/[A-Za-z_]+)", [this](const httplib::Request& request, httplib::Response& response) {
              std::lock_guard lock(mutex_);
              redirectBack(request, response, dialogPairs_);
          });
          const auto graph = [this](const httplib::Request& request, httplib::Response& response) {
              serveGraph(request, response);
          };
          // The catch-all comes after the dialog pages, or it would swallow them.
          server.Get(R"(/.*)", graph);
          server.Post(R"(/.*)", graph);
          server.Delete(R"(/.*)", graph);
      }) {}

void FakeGraphServer::answer(const std::string& method, const std::string& path, CannedReply reply) {
    std::lock_guard lock(mutex_);
    // The key looks like "GET /me"; a second answer for the same key replaces the first.
    replies_[method + ' ' + path] = std::move(reply);
}

void FakeGraphServer::signInAnswer(Pairs pairs) {
    std::lock_guard lock(mutex_);
    signInPairs_ = std::move(pairs);
}

void FakeGraphServer::dialogAnswer(Pairs pairs) {
    std::lock_guard lock(mutex_);
    dialogPairs_ = std::move(pairs);
}

void FakeGraphServer::redirectBack(const httplib::Request& request, httplib::Response& response, const Pairs& pairs) {
    pageVisits_.add(request);
    const std::string back = request.get_param_value("redirect_uri");
    if (back.empty()) {
        response.status = 400;
        response.set_content(R"({"error":{"message":"redirect_uri is missing"}})", "application/json");
        return;
    }
    response.set_redirect(withQuery(back, pairs));
}

void FakeGraphServer::serveGraph(const httplib::Request& request, httplib::Response& response) {
    const RecordedRequest call = graphCalls_.add(request);
    CannedReply reply{404, R"({"error":{"message":"Unknown path components","type":"OAuthException","code":2500}})"};
    {
        // The reply is copied out under the lock, so serving it does not hold up the setters.
        std::lock_guard lock(mutex_);
        if (const auto found = replies_.find(request.method + ' ' + request.path); found != replies_.end())
            reply = found->second;
    }
    // Profile pictures are public, as on the real network: the game fetches them without a token.
    const bool isPicture = request.path.ends_with("/picture");
    // Checked after the lookup, so a wrong token overrides whatever was found, even the 404 for a
    // path that was not set.
    if (!isPicture && call.param("access_token") != token_)
        reply = CannedReply{
            400, R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})"};
    server_.serve(reply, response);
}

} // namespace testservers
