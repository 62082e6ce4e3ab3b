#pragma once
// The social-network SDK on a desktop: a client of the graph API at the
// configured address. A token from the settings logs in at once; otherwise
// login opens `{base}/dialog/oauth` in the player's browser, which comes back
// through a loopback listener with `access_token=…` (logged in), `error=…`
// (cancelled) or nothing before the time-out (failed). Requests go to
// `{base}/{path}` with the token; an answer of status 400 or more is an
// error. Dialogs open `{base}/dialog/{name}` in the browser. With no address
// set every call fails quietly with `notConfigured` and nothing is reached.
// The token stays in memory; the trace shows it as `***`.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/Endpoints.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/SocialSdk.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/services/desktop/LoopbackListener.hpp"

#include <chrono>
#include <memory>
#include <optional>

namespace engine {

struct GraphSettings {
    std::optional<Endpoint> endpoint;
    std::string token; // from the settings; empty: sign in through the browser
    std::chrono::milliseconds browserTimeout = LoopbackListener::defaultTimeout;
};

class DesktopSocialSdk : public SocialSdk {
public:
    static constexpr const char* notConfigured = "social network not configured";

    DesktopSocialSdk(MainQueue& mainQueue, Trace& trace, HttpService& http, SystemService& system,
                     GraphSettings settings);
    ~DesktopSocialSdk() override;

    // While the browser sign-in is open, further logins wait for the same one.
    void login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) override;
    void request(const std::string& path, const std::string& method, const Params& params) override;
    // A dialog opened while another waits for the browser replaces it; the
    // first ends as cancelled.
    void showDialog(const std::string& name, const Params& params) override;

private:
    struct Session;
    void fail(SocialEventPhase phase, const Handler& handler, const std::string& message);
    // On the next frame, never inside the call.
    void answerLater(const Handler& handler, SocialEvent event);
    // Opens `url` (with the listener's address added as `redirect_uri`) in
    // the browser; false when it could not be opened.
    std::unique_ptr<LoopbackListener> openInBrowser(const std::string& address, QueryPairs query,
                                                    LoopbackListener::Callback onReturn);
    void signedIn(const BrowserReturn& result);
    void dialogClosed(const BrowserReturn& result);

    MainQueue& mainQueue_;
    Trace& trace_;
    HttpService& http_;
    SystemService& system_;
    GraphSettings settings_;
    std::string appId_;
    std::shared_ptr<Session> session_;
    std::vector<Handler> waitingLogins_;
    Handler waitingDialog_;
    std::unique_ptr<LoopbackListener> signIn_, dialog_;
};

} // namespace engine
