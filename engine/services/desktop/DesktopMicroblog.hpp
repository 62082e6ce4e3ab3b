#pragma once
// The microblog client's desktop stand-in until the OAuth client exists: it is
// never authorised, and authorising or posting fails at once (on the next
// frame), as a client without credentials does; without the service's
// address it says it is not configured. The consumer secret is not kept.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/Endpoints.hpp"
#include "engine/services/MicroblogClient.hpp"

namespace engine {

class DesktopMicroblog : public MicroblogClient {
public:
    DesktopMicroblog(MainQueue& mainQueue, Trace& trace, std::optional<Endpoint> endpoint = std::nullopt)
        : mainQueue_(mainQueue), trace_(trace), endpoint_(std::move(endpoint))
    {
    }

    void configure(const std::string& consumerKey, const std::string& consumerSecret) override;
    bool isAuthorised() const override { return false; }
    void authorise(Callback callback) override;
    void postStatus(const std::string& text, Callback callback) override;

private:
    void fail(Callback callback);

    MainQueue& mainQueue_;
    Trace& trace_;
    std::optional<Endpoint> endpoint_;
};

} // namespace engine
