#pragma once
// A microblog client with OAuth 1.0a sign-in. Initialised with the game's
// consumer credentials, it signs the player in whenever it holds no access
// token in this run, then sends the request, signed, to version 1.1 of the
// service's REST API. Answers arrive on the event thread, never inside a
// call. Trace: `microblog init` (no credentials shown), `microblog send NAME
// METHOD PATH`.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct MicroblogRequest {
    std::string name; // handed back with the answer
    std::string path; // under the API's version, e.g. "statuses/update.json"
    std::string method = "POST";
    std::vector<std::pair<std::string, std::string>> params;
};

struct MicroblogReply {
    std::string requestName;
    std::string screenName;
    nlohmann::json answer; // the decoded answer
};

// Each may be empty. At most one is called per send, and none when the
// access-token exchange yields no token.
struct MicroblogHandlers {
    std::function<void()> onFailure; // no credentials, no request token, no answer or not JSON
    std::function<void(const MicroblogReply&)> onSuccess;
    std::function<void()> onCancel; // the player refused the authorisation
};

class MicroblogClient {
public:
    virtual ~MicroblogClient() = default;
    virtual void init(const std::string& consumerKey, const std::string& consumerSecret) = 0;
    virtual void send(const MicroblogRequest& request, MicroblogHandlers handlers) = 0;
};

} // namespace engine
