#include "FakeGraphServer.hpp"

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace testservers {
namespace {

constexpr const char* kJson = "application/json";

// BASE64URL(SHA-256(verifier)) without padding, as RFC 7636 computes S256.
std::string s256(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    std::string text(4 * ((sizeof digest + 2) / 3), '\0');
    text.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), digest, sizeof digest)));
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text.substr(0, text.find('='));
}

void refuse(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(R"({"error":{"message":")" + message + R"(","type":"OAuthException","code":100}})", kJson);
}

} // namespace

FakeGraphServer::FakeGraphServer(std::string token)
    : token_(std::move(token)),
      dialogPairs_{{"request", "420000000000001"}, {"to[0]", "100000000000001"}},
      server_([this](httplib::Server& server) {
          server.Get(R"(/dialog/oauth)", [this](const httplib::Request& request, httplib::Response& response) {
              serveSignIn(request, response);
          });
          server.Get(R"(/dialog/[A-Za-z_]+)", [this](const httplib::Request& request, httplib::Response& response) {
              serveDialog(request, response);
          });
          server.Post(R"(/oauth/access_token)", [this](const httplib::Request& request, httplib::Response& response) {
              serveExchange(request, response);
          });
          const auto graph = [this](const httplib::Request& request, httplib::Response& response) {
              serveGraph(request, response);
          };
          server.Get(R"(/.*)", graph);
          server.Post(R"(/.*)", graph);
          server.Delete(R"(/.*)", graph);
      }) {}

void FakeGraphServer::answer(const std::string& method, const std::string& path, CannedReply reply) {
    std::lock_guard lock(mutex_);
    // The key looks like "GET /me"; a second answer for the same key replaces the first.
    replies_[method + ' ' + path] = std::move(reply);
}

void FakeGraphServer::signInAnswer(std::optional<Pairs> pairs) {
    std::lock_guard lock(mutex_);
    signInPairs_ = std::move(pairs);
}

void FakeGraphServer::exchangeAnswer(std::optional<CannedReply> reply) {
    std::lock_guard lock(mutex_);
    exchangeReply_ = std::move(reply);
}

void FakeGraphServer::dialogAnswer(Pairs pairs) {
    std::lock_guard lock(mutex_);
    dialogPairs_ = std::move(pairs);
}

void FakeGraphServer::onSignInPage(std::function<void(const std::string& redirectUri)> visit) {
    std::lock_guard lock(mutex_);
    onSignInPage_ = std::move(visit);
}

void FakeGraphServer::serveSignIn(const httplib::Request& request, httplib::Response& response) {
    const RecordedRequest visit = pageVisits_.add(request);
    const std::string back = visit.param("redirect_uri"), state = visit.param("state");
    if (back.empty() || state.empty() || visit.param("client_id").empty() || visit.param("response_type") != "code" ||
        visit.param("code_challenge_method") != "S256" || visit.param("code_challenge").size() != 43)
        return refuse(response, 400, "the sign-in needs client_id, redirect_uri, state and an S256 code challenge");
    std::function<void(const std::string&)> onPage;
    Pairs pairs;
    {
        std::lock_guard lock(mutex_);
        onPage = onSignInPage_;
        if (signInPairs_) {
            pairs = *signInPairs_;
        } else {
            const std::string code = "code-" + std::to_string(++codesIssued_);
            codes_[code] = {visit.param("client_id"), back, visit.param("code_challenge")};
            pairs = {{"code", code}};
        }
    }
    if (onPage) onPage(back);
    pairs.emplace_back("state", state);
    response.set_redirect(withQuery(back, pairs));
}

void FakeGraphServer::serveDialog(const httplib::Request& request, httplib::Response& response) {
    const RecordedRequest visit = pageVisits_.add(request);
    const std::string back = visit.param("redirect_uri"), state = visit.param("state");
    if (back.empty() || state.empty()) return refuse(response, 400, "a dialog needs redirect_uri and state");
    Pairs pairs;
    {
        std::lock_guard lock(mutex_);
        pairs = dialogPairs_;
    }
    pairs.emplace_back("state", state);
    response.set_redirect(withQuery(back, pairs));
}

std::string FakeGraphServer::faultOfExchange(const RecordedRequest& exchange) {
    std::lock_guard lock(mutex_);
    const auto issued = codes_.find(exchange.param("code"));
    if (issued == codes_.end()) return "the code is not one this page gave, or it was used";
    const IssuedCode code = issued->second;
    codes_.erase(issued); // a code buys one token, once
    if (exchange.param("client_id") != code.clientId) return "the code was given to another client";
    if (exchange.param("redirect_uri") != code.redirectUri) return "the code was given for another redirect_uri";
    const std::string verifier = exchange.param("code_verifier");
    if (verifier.size() < 43 || verifier.size() > 128 || s256(verifier) != code.challenge)
        return "the code_verifier does not match the code challenge";
    return {};
}

void FakeGraphServer::serveExchange(const httplib::Request& request, httplib::Response& response) {
    const RecordedRequest exchange = tokenExchanges_.add(request);
    std::optional<CannedReply> canned;
    {
        std::lock_guard lock(mutex_);
        canned = exchangeReply_;
    }
    if (canned) return server_.serve(*canned, response);
    if (const std::string fault = faultOfExchange(exchange); !fault.empty()) return refuse(response, 400, fault);
    response.set_content(R"({"access_token":")" + token_ + R"(","token_type":"bearer","expires_in":5183999})", kJson);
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
