/*
 * Turns logins, graph requests and browser dialogs into SocialEvents for the handler they belong
 * to. Sign-in and dialogs share one path: openInBrowser starts a loopback listener, sends the
 * player to a page that returns to it, and the result reaches signedIn or dialogClosed. Requests
 * and dialogs take no handler of their own but use the session's current one, which login and each
 * delivery set. Failures found before anything is sent go through the main queue, so a handler
 * never runs inside the call that caused them.
 */
#include "engine/services/desktop/DesktopSocialSdk.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/PostAnswer.hpp"

#include <nlohmann/json.hpp>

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

namespace {

constexpr const char* kAccessToken = "access_token";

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

// A repeated key keeps its last value. The replace handler matters because query values come from
// outside: by default dump throws on invalid UTF-8.
std::string queryJson(const QueryPairs& query) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : query) values[key] = value;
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

// The listener has to be open before the browser, because its address is part of the query. The
// caller owns the result and must keep it while waiting for the return. If the browser fails to
// open, the listener is destroyed here and nullptr comes back.
std::unique_ptr<LoopbackListener> DesktopSocialSdk::openInBrowser(const std::string& address, QueryPairs query,
                                                                  LoopbackListener::Callback onReturn) {
    auto listener = LoopbackListener::open(mainQueue_, std::move(onReturn), settings_.browserTimeout);
    if (!listener) return nullptr;
    query.emplace_back("redirect_uri", listener->address());
    if (!system_.openURL(address + '?' + encodeQuery(query))) return nullptr;
    return listener;
}

void DesktopSocialSdk::login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) {
    traceline::socialLogin(permissions).printTo(trace_);
    appId_ = appId;
    // Set at once, so a request made right after login() already answers to this handler, before
    // the login itself is answered.
    session_->current = handler;
    if (!settings_.endpoint) return fail(SocialEventPhase::LoginFailed, handler, notConfigured);
    if (!settings_.token.empty()) {
        SocialEvent loggedIn;
        loggedIn.response = "{}";
        return answerLater(handler, loggedIn);
    }
    // Handlers wait here only while signIn_ is open. A later login joins the page already in the
    // browser, which carries the first login's permissions.
    waitingLogins_.push_back(handler);
    if (signIn_) return;
    signIn_ =
        openInBrowser(settings_.endpoint->url("dialog/oauth"), {{"client_id", appId}, {"scope", joined(permissions)}},
                      [this](const BrowserReturn& result) { signedIn(result); });
    if (!signIn_) {
        // Holds only this call's handler, since an open sign-in would have returned above.
        waitingLogins_.clear();
        fail(SocialEventPhase::LoginFailed, handler, "the browser could not be opened");
    }
}

void DesktopSocialSdk::signedIn(const BrowserReturn& result) {
    // Empties signIn_ first, so a handler that calls login() again can start a new sign-in, while
    // the listener that made this call lives until the function ends.
    const auto finished = std::move(signIn_);
    const auto token = queryValue(result.query, kAccessToken);
    const auto error = queryValue(result.query, "error");
    SocialEvent event;
    // A non-empty token wins over an error. Handlers get "{}" instead of the query, because the
    // query contains the token.
    if (token && !token->empty()) {
        settings_.token = *token;
        event.response = "{}";
    } else if (error) {
        event.phase = SocialEventPhase::LoginCancelled;
        event.errorMessage = queryValue(result.query, "error_description").value_or(*error);
        event.response = queryJson(result.query);
    } else {
        event.phase = SocialEventPhase::LoginFailed;
        event.isError = true;
        event.errorMessage = result.timedOut ? "the sign-in timed out" : "the sign-in page answered without a token";
        event.response = errorJson(event.errorMessage);
    }
    // The list is emptied before the first handler runs, so a login made from a handler joins a
    // new list and not the one being walked.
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
    // The old listener is closed before the new dialog opens, so it can no longer report a return.
    // Its handler hears of the cancellation from the queue, and the exchange leaves waitingDialog_
    // free for the new handler.
    if (dialog_) {
        dialog_.reset();
        SocialEvent cancelled;
        cancelled.phase = SocialEventPhase::Dialog;
        cancelled.response = "{}";
        answerLater(std::exchange(waitingDialog_, nullptr), cancelled);
    }
    QueryPairs query{{"app_id", appId_}};
    query.insert(query.end(), params.begin(), params.end());
    waitingDialog_ = handler;
    dialog_ = openInBrowser(settings_.endpoint->url("dialog/" + HttpService::escape(name)), std::move(query),
                            [this](const BrowserReturn& result) { dialogClosed(result); });
    if (!dialog_) {
        waitingDialog_ = nullptr;
        fail(SocialEventPhase::Dialog, handler, "the browser could not be opened");
    }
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
