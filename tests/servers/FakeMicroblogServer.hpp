#pragma once
// The microblog service as our tests see it, as strict as a real one: the
// three OAuth 1.0a steps (request token, the authorisation page that sends
// the browser back to the callback, access token) and the status update.
// Each signed request is refused with 401 unless it names the game's consumer
// key and the token its step needs, its nonce is new, and its HMAC-SHA1
// signature checks out with the consumer secret and that token's secret.
// The check is written apart from the game's signer, so that one's mistake
// is not the other's.
#include "LocalServer.hpp"

#include <optional>
#include <set>

namespace testservers {

class FakeMicroblogServer {
public:
    static constexpr const char* requestToken = "request-token-42";
    static constexpr const char* requestSecret = "request-secret-42";
    static constexpr const char* verifier = "verifier-42";
    static constexpr const char* accessToken = "access-token-42";
    static constexpr const char* accessSecret = "access-secret-42";
    static constexpr const char* screenName = "player";

    FakeMicroblogServer(std::string consumerKey, std::string consumerSecret);

    std::string base() const { return server_.url(); }
    int connections() const { return server_.connections(); }
    // The player refuses on the authorisation page: the callback gets `denied`.
    void refuseAuthorisation(bool refuse);
    // Answers a step with `reply` instead, once it was admitted: what no
    // good service would send.
    void answerRequestTokenWith(CannedReply reply);
    void answerAccessTokenWith(CannedReply reply);
    // The body of a posted status's 200 answer.
    void answerStatusWith(std::string body);

    std::vector<RecordedRequest> requests() const { return requests_.all(); }
    // Why requests were refused, in order.
    std::vector<std::string> refusals() const;
    // The statuses posted, as the service read them.
    std::vector<std::string> statuses() const;

private:
    enum class Step { RequestToken, AccessToken, Api };
    // Records the request and checks its signature; false when refused.
    bool admit(const httplib::Request& request, httplib::Response& response, Step step);
    // Empty when the request is signed as `step` asks, else why not.
    std::string refusalOf(const RecordedRequest& request, Step step);
    void answerToken(const std::optional<CannedReply>& replacement, const Pairs& pairs, httplib::Response& response);

    const std::string consumerKey_, consumerSecret_;
    mutable std::mutex mutex_;
    bool refuse_ = false;
    std::string callback_; // from the request-token step
    std::optional<CannedReply> requestTokenReply_, accessTokenReply_;
    std::string statusReply_ = R"({"id_str":"4242000001"})";
    std::set<std::string> nonces_;
    std::vector<std::string> refusals_, statuses_;
    RecordedRequests requests_;
    LocalServer server_; // last: stops before the rest goes
};

// The fields of an `Authorization: OAuth k="v", ...` header, decoded.
std::map<std::string, std::string> oauthFields(const std::string& header);

} // namespace testservers
