#pragma once
// The social-network SDK on a desktop: a client of the graph API at the
// configured address. A token from the settings logs in at once; otherwise
// login is the native-app sign-in of OAuth 2.0 (RFC 8252) with PKCE (RFC
// 7636): the browser opens `{base}/dialog/oauth` with a fresh `state` and an
// S256 code challenge and comes back through a loopback listener with `code`
// and that `state`; the code and its verifier then buy the token from
// `POST {base}/oauth/access_token`. A return without the state, or carrying a
// token itself, is refused and the listener goes on waiting, so another
// local process cannot sign the game in to its own account. `error=…` is a
// cancel, nothing before the time-out a failure. Requests go to
// `{base}/{path}` with the token; an answer of status 400 or more is an
// error. Dialogs open `{base}/dialog/{name}` with a `state` of their own that
// their return must carry too. With no address set every call fails quietly
// with `notConfigured` and nothing is reached. The token stays in memory; the
// trace shows it as `***`.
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
    struct SignIn;
    void fail(SocialEventPhase phase, const Handler& handler, const std::string& message);
    // On the next frame, never inside the call.
    void answerLater(const Handler& handler, SocialEvent event);
    // A listener for the browser's return that refuses a return without
    // `state`, or with a token of its own.
    std::unique_ptr<LoopbackListener> listenFor(const std::string& state, LoopbackListener::Callback onReturn);
    // Opens `{base}/{path}?{query}` in the player's browser; false when it could not.
    bool openInBrowser(const std::string& path, const QueryPairs& query);
    // Empty when it could not start; the reason goes to the waiting logins.
    std::string startSignIn(const std::vector<std::string>& permissions);
    void signInReturned(const BrowserReturn& result);
    void exchangeCode(const std::string& code);
    void tokenAnswered(const HttpResponse& response);
    void finishSignIn(const SocialEvent& event);
    void dialogClosed(const BrowserReturn& result);

    MainQueue& mainQueue_;
    Trace& trace_;
    HttpService& http_;
    SystemService& system_;
    GraphSettings settings_;
    std::string appId_;
    std::shared_ptr<Session> session_;
    std::vector<Handler> waitingLogins_;
    // While the browser sign-in or its code exchange runs; an exchange
    // answered after the SDK is gone finds it gone.
    std::shared_ptr<SignIn> signIn_;
    Handler waitingDialog_;
    std::unique_ptr<LoopbackListener> dialog_;
};

} // namespace engine
