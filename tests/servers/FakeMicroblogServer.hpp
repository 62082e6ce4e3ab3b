#pragma once
// The microblog service as our tests see it: the three OAuth 1.0a steps
// (request token, the authorisation page that sends the browser back to the
// callback, access token) and the status update. Every request passes
// `checkRequest` first (by default it accepts all), the place where a test
// checks the OAuth signature; a refused request gets 401.
#include "LocalServer.hpp"

namespace testservers {

class FakeMicroblogServer {
public:
    static constexpr const char* requestToken = "request-token-42";
    static constexpr const char* verifier = "verifier-42";
    static constexpr const char* accessToken = "access-token-42";
    static constexpr const char* accessSecret = "access-secret-42";

    FakeMicroblogServer();

    std::string base() const { return server_.url(); }
    int connections() const { return server_.connections(); }
    // Returns false to refuse a request with 401.
    void checkRequests(std::function<bool(const RecordedRequest&)> check);
    // The player refuses on the authorisation page: the callback gets `denied`.
    void refuseAuthorisation(bool refuse);
    std::vector<RecordedRequest> requests() const { return requests_.all(); }

private:
    // Records the request and runs the check; false when it was refused.
    bool admit(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::function<bool(const RecordedRequest&)> check_;
    bool refuse_ = false;
    std::string callback_; // from the request-token step
    RecordedRequests requests_;
    LocalServer server_; // last: stops before the rest goes
};

// The fields of an `Authorization: OAuth k="v", ...` header, decoded.
std::map<std::string, std::string> oauthFields(const std::string& header);

} // namespace testservers
