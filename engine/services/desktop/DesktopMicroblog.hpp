#pragma once
// The desktop microblog client: OAuth 1.0a against the configured endpoint.
// Signing in sends the player's browser to the service's authorisation page,
// which sends it back to a one-shot listener on 127.0.0.1; a return carrying
// another token than the one issued is refused and the listener goes on
// waiting. The access token, its secret, the user id and the screen name
// live in memory for this run only and are never traced. Without an
// endpoint, a consumer key or its secret, every request fails on the next
// frame and nothing is connected to.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/Endpoints.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/services/oauth/OAuthHeader.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class LoopbackListener;
struct BrowserReturn;

class DesktopMicroblog : public MicroblogClient {
public:
    // `browser` opens the authorisation page; `clock` stamps the requests.
    DesktopMicroblog(MainQueue& queue, Trace& trace, HttpService& http, SystemService& browser, const Scheduler& clock,
                     std::optional<Endpoint> endpoint);
    ~DesktopMicroblog() override;

    void init(const std::string& consumerKey, const std::string& consumerSecret) override;
    void send(const MicroblogRequest& request, MicroblogHandlers handlers) override;

private:
    struct Waiting {
        MicroblogRequest request;
        MicroblogHandlers handlers;
    };
    struct Access {
        std::string token, secret, userId, screenName;
    };

    void signIn();
    void authorise(const HttpResponse& response);
    void exchange(const BrowserReturn& browserReturn);
    void signedIn(const HttpResponse& response);
    void sendSigned(Waiting waiting);
    // Ends the sign-in; every request that waited for it hears `outcome`.
    void endSignIn(void (*outcome)(const MicroblogHandlers&));
    // Signs and sends; `answer` runs only while this client exists.
    void signedCall(const std::string& method, const std::string& path, const oauth::Params& params,
                    const oauth::Credentials& credentials, const oauth::Params& extra,
                    std::function<void(const HttpResponse&)> answer);
    oauth::Credentials consumer() const { return {consumerKey_, consumerSecret_, {}, {}}; }

    MainQueue& queue_;
    Trace& trace_;
    HttpService& http_;
    SystemService& browser_;
    const Scheduler& clock_;
    std::optional<Endpoint> endpoint_;
    std::string consumerKey_, consumerSecret_;
    oauth::Credentials requestToken_; // while signing in
    std::optional<Access> access_;
    std::vector<Waiting> waiting_; // for the sign-in under way
    std::unique_ptr<LoopbackListener> listener_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace engine
