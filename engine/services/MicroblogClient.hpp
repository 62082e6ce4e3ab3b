#pragma once
// A microblog client with OAuth 1.0a sign-in. Trace: `microblog authorise`,
// `microblog post TEXT`.
#include <functional>
#include <string>

namespace engine {

struct MicroblogAnswer {
    bool isError = false;
    std::string phase;  // "authorised", "posted", "failed", "cancelled"
    std::string data;
};

class MicroblogClient {
public:
    virtual ~MicroblogClient() = default;
    using Callback = std::function<void(const MicroblogAnswer&)>;
    // consumerSecret may be empty: the client then behaves as unconfigured.
    virtual void configure(const std::string& consumerKey, const std::string& consumerSecret) = 0;
    virtual bool isAuthorised() const = 0;
    virtual void authorise(Callback callback) = 0;
    virtual void postStatus(const std::string& text, Callback callback) = 0;
};

} // namespace engine
