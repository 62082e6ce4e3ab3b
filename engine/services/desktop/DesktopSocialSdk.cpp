#include "engine/services/desktop/DesktopSocialSdk.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/services/TraceLines.hpp"
#include "engine/services/oauth/Pkce.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace engine {

// The handler that the next request or dialog answers to: the one whose
// event is being handled, so a request sent from a login's handler answers
// to that login. Shared with answers still on their way.
struct DesktopSocialSdk::Session {
    Handler current;

    // Sets current before the call so that requests made inside the handler answer to it. It stays
    // current afterwards, until the next delivery or login; an empty handler replaces it too.
    void deliver(const Handler& handler, const SocialEvent& event) {
        current = handler;
        if (handler) handler(event);
    }
};

// A browser sign-in on its way: the listener that waits for the browser,
// then the code exchange.
struct DesktopSocialSdk::SignIn {
    std::string state;
    std::string codeVerifier;
    std::string redirectUri;
    std::unique_ptr<LoopbackListener> listener;
};

namespace {

constexpr const char* kAccessToken = "access_token";
constexpr const char* kState = "state";

// Joins with commas: {"email", "photos"} becomes "email,photos", and an empty list becomes "".
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : ",") + word;
    return text;
}

// Each segment escaped, so a path can add neither a query nor a fragment.
std::string escapedPath(const std::string& path) {
    std::string escaped;
    std::size_t start = 0;
    while (true) {
        const auto end = path.find('/', start);
        // On the last segment end is npos, and substr cuts the oversized count to what is left.
        // "me/feed" yields "me" and then "feed"; leading and trailing slashes are kept.
        escaped += HttpService::escape(path.substr(start, end - start));
        if (end == std::string::npos) return escaped;
        escaped += '/';
        start = end + 1;
    }
}

// The return's values, the protocol's own `state` left out.
std::string queryJson(const QueryPairs& query) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : query)
        if (key != kState) values[key] = value;
    return values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string errorJson(const std::string& message) {
    return nlohmann::json{{"error", {{"message", message}}}}.dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace);
}

// A transport error has no server body, so a JSON one is made from its message. A status of 400 or
// more keeps the server's body for the handler to read: 404 gives isError, that body and "the
// graph API answered 404".
SocialEvent requestEvent(const HttpResponse& response) {
    SocialEvent event;
    event.phase = SocialEventPhase::Request;
    event.isError = response.isError || response.status >= 400;
    event.response = response.isError ? errorJson(response.errorMessage) : response.body;
    if (response.isError) event.errorMessage = response.errorMessage;
    else if (event.isError) event.errorMessage = "the graph API answered " + std::to_string(response.status);
    return event;
}

// The bearer token of a token answer, or nothing.
std::optional<std::string> bearerToken(const HttpResponse& response) {
    if (response.isError || response.status >= 400) return std::nullopt;
    const auto answer = parseOutsideJson(response.body);
    if (!answer || !answer->is_object()) return std::nullopt;
    const auto token = answer->find(kAccessToken);
    const auto type = answer->find("token_type");
    if (token == answer->end() || !token->is_string() || token->get_ref<const std::string&>().empty() ||
        type == answer->end() || !type->is_string())
        return std::nullopt;
    std::string typeName = type->get<std::string>();
    std::transform(typeName.begin(), typeName.end(), typeName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (typeName != "bearer") return std::nullopt;
    return token->get<std::string>();
}

} // namespace

DesktopSocialSdk::DesktopSocialSdk(MainQueue& mainQueue, Trace& trace, HttpService& http, SystemService& system,
                                   GraphSettings settings)
    : mainQueue_(mainQueue),
      trace_(trace),
      http_(http),
      system_(system),
      settings_(std::move(settings)),
      session_(std::make_shared<Session>()) {}

DesktopSocialSdk::~DesktopSocialSdk() = default;

void DesktopSocialSdk::fail(SocialEventPhase phase, const Handler& handler, const std::string& message) {
    SocialEvent event;
    event.phase = phase;
    event.isError = true;
    event.errorMessage = message;
    event.response = errorJson(message);
    answerLater(handler, std::move(event));
}

void DesktopSocialSdk::answerLater(const Handler& handler, SocialEvent event) {
    // Captures the shared session and not this, so a queued answer can still be delivered after
    // the SDK object is gone.
    mainQueue_.post([session = session_, handler, event = std::move(event)] { session->deliver(handler, event); });
}

std::unique_ptr<LoopbackListener> DesktopSocialSdk::listenFor(const std::string& state,
                                                              LoopbackListener::Callback onReturn) {
    auto listener = LoopbackListener::open(mainQueue_, std::move(onReturn), settings_.browserTimeout);
    if (!listener) return nullptr;
    // Whoever can read the browser's command line knows the listener's
    // address; only the page that was sent there knows nothing more.
    listener->setFilter([state](const QueryPairs& query) {
        return queryValue(query, kState) == state && !queryValue(query, kAccessToken);
    });
    return listener;
}

bool DesktopSocialSdk::openInBrowser(const std::string& path, const QueryPairs& query) {
    return system_.openURL(settings_.endpoint->url(path) + '?' + encodeQuery(query));
}

void DesktopSocialSdk::login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) {
    traceline::socialLogin(permissions).printTo(trace_);
    appId_ = appId;
    session_->current = handler;
    if (!settings_.endpoint) return fail(SocialEventPhase::LoginFailed, handler, notConfigured);
    if (!settings_.token.empty()) {
        SocialEvent loggedIn;
        loggedIn.response = "{}";
        return answerLater(handler, loggedIn);
    }
    waitingLogins_.push_back(handler);
    if (signIn_) return;
    if (const std::string problem = startSignIn(permissions); !problem.empty()) {
        signIn_.reset();
        waitingLogins_.clear();
        fail(SocialEventPhase::LoginFailed, handler, problem);
    }
}

std::string DesktopSocialSdk::startSignIn(const std::vector<std::string>& permissions) {
    auto state = oauth::freshSecret();
    auto verifier = oauth::freshSecret();
    if (!state || !verifier) return "the sign-in secrets could not be made";
    signIn_ = std::make_shared<SignIn>(SignIn{*state, *verifier, {}, nullptr});
    signIn_->listener = listenFor(*state, [this](const BrowserReturn& result) { signInReturned(result); });
    if (!signIn_->listener) return "the browser could not be opened";
    signIn_->redirectUri = signIn_->listener->address();
    const QueryPairs query{{"client_id", appId_},
                           {"redirect_uri", signIn_->redirectUri},
                           {"scope", joined(permissions)},
                           {"response_type", "code"},
                           {kState, *state},
                           {"code_challenge", oauth::s256Challenge(*verifier)},
                           {"code_challenge_method", "S256"}};
    if (!openInBrowser("dialog/oauth", query)) return "the browser could not be opened";
    return {};
}

void DesktopSocialSdk::signInReturned(const BrowserReturn& result) {
    signIn_->listener.reset();
    const auto code = queryValue(result.query, "code");
    if (code && !code->empty()) return exchangeCode(*code);
    SocialEvent event;
    const auto error = queryValue(result.query, "error");
    if (error) {
        event.phase = SocialEventPhase::LoginCancelled;
        event.errorMessage = queryValue(result.query, "error_description").value_or(*error);
        event.response = queryJson(result.query);
    } else {
        event.phase = SocialEventPhase::LoginFailed;
        event.isError = true;
        event.errorMessage = result.timedOut ? "the sign-in timed out" : "the sign-in page answered without a code";
        event.response = errorJson(event.errorMessage);
    }
    finishSignIn(event);
}

void DesktopSocialSdk::exchangeCode(const std::string& code) {
    HttpRequest exchange;
    exchange.method = "POST";
    exchange.url = settings_.endpoint->url("oauth/access_token");
    exchange.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    exchange.body = encodeQuery({{"client_id", appId_},
                                 {"redirect_uri", signIn_->redirectUri},
                                 {"code", code},
                                 {"code_verifier", signIn_->codeVerifier}});
    http_.request(exchange, [this, signIn = std::weak_ptr(signIn_)](const HttpResponse& response) {
        if (signIn.lock()) tokenAnswered(response);
    });
}

void DesktopSocialSdk::tokenAnswered(const HttpResponse& response) {
    SocialEvent event;
    if (const auto token = bearerToken(response)) {
        settings_.token = *token;
        event.response = "{}";
    } else {
        event.phase = SocialEventPhase::LoginFailed;
        event.isError = true;
        event.errorMessage = response.isError
                                 ? response.errorMessage
                                 : "the sign-in code bought no token (answer " + std::to_string(response.status) + ")";
        event.response = errorJson(event.errorMessage);
    }
    finishSignIn(event);
}

void DesktopSocialSdk::finishSignIn(const SocialEvent& event) {
    signIn_.reset();
    for (const auto& handler : std::exchange(waitingLogins_, {})) session_->deliver(handler, event);
}

void DesktopSocialSdk::request(const std::string& path, const std::string& method, const Params& params) {
    traceline::socialRequest(method, path).printTo(trace_);
    // Copied now, because current may have changed by the time the answer arrives.
    const Handler handler = session_->current;
    if (!settings_.endpoint) return fail(SocialEventPhase::Request, handler, notConfigured);
    if (settings_.token.empty()) return fail(SocialEventPhase::Request, handler, "not logged in to the social network");
    QueryPairs pairs;
    for (const auto& pair : params) {
        // Drops a token passed by the caller, so the request carries exactly one, the session's.
        if (pair.first != kAccessToken) pairs.push_back(pair);
    }
    pairs.emplace_back(kAccessToken, settings_.token);
    HttpRequest graphRequest;
    graphRequest.method = method.empty() ? "GET" : method;
    graphRequest.url = settings_.endpoint->url(escapedPath(path));
    // Names the parameter to mask in the trace, wherever it travels: in the URL for GET, in the
    // body otherwise.
    graphRequest.secretParams = {kAccessToken};
    if (graphRequest.method == "GET") {
        graphRequest.url += '?' + encodeQuery(pairs);
    } else {
        graphRequest.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        graphRequest.body = encodeQuery(pairs);
    }
    http_.request(graphRequest, [session = session_, handler](const HttpResponse& response) {
        session->deliver(handler, requestEvent(response));
    });
}

void DesktopSocialSdk::showDialog(const std::string& name, const Params& params) {
    traceline::socialDialog(name).printTo(trace_);
    const Handler handler = session_->current;
    if (!settings_.endpoint) return fail(SocialEventPhase::Dialog, handler, notConfigured);
    if (dialog_) {
        dialog_.reset();
        SocialEvent cancelled;
        cancelled.phase = SocialEventPhase::Dialog;
        cancelled.response = "{}";
        answerLater(std::exchange(waitingDialog_, nullptr), cancelled);
    }
    QueryPairs query{{"app_id", appId_}};
    query.insert(query.end(), params.begin(), params.end());
    const auto state = oauth::freshSecret();
    if (state) dialog_ = listenFor(*state, [this](const BrowserReturn& result) { dialogClosed(result); });
    if (dialog_) {
        query.emplace_back("redirect_uri", dialog_->address());
        query.emplace_back(kState, *state);
    }
    if (!dialog_ || !openInBrowser("dialog/" + HttpService::escape(name), query)) {
        dialog_.reset();
        return fail(SocialEventPhase::Dialog, handler, "the browser could not be opened");
    }
    waitingDialog_ = handler;
}

// A "request" parameter means the dialog was completed, even if an error code came with it.
// "error_code" alone is an error, and neither means the player closed it without finishing.
void DesktopSocialSdk::dialogClosed(const BrowserReturn& result) {
    const auto finished = std::move(dialog_);
    SocialEvent event;
    event.phase = SocialEventPhase::Dialog;
    event.didComplete = queryValue(result.query, "request").has_value();
    event.isError = !event.didComplete && queryValue(result.query, "error_code").has_value();
    event.response = queryJson(result.query);
    if (event.isError)
        event.errorMessage = queryValue(result.query, "error_message").value_or("the dialog ended in error");
    // Clears waitingDialog_ before the handler runs, so a dialog opened from inside it keeps its
    // own handler.
    session_->deliver(std::exchange(waitingDialog_, nullptr), event);
}

} // namespace engine
