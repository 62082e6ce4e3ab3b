#include "engine/services/desktop/DesktopMicroblog.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/LoopbackListener.hpp"
#include "engine/services/web/QueryText.hpp"

namespace engine {
namespace {

constexpr const char* kApiVersion = "1.1/";

// Encodes names and values before joining them, so a value holding '&' or '=' cannot split a pair:
// a = "b c" and d = "e" give a=b%20c&d=e.
std::string formEncoded(const oauth::Params& params) {
    std::string form;
    for (const auto& [name, value] : params) {
        if (!form.empty()) form += '&';
        form += oauth::percentEncode(name) + '=' + oauth::percentEncode(value);
    }
    return form;
}

// The pairs of a form-encoded token answer, when it succeeded and carries a
// token and its secret.
std::optional<QueryPairs> tokenAnswer(const HttpResponse& response) {
    if (response.isError || response.status != 200) return std::nullopt;
    auto pairs = decodeQuery(response.body);
    // A missing field and an empty one are treated alike, so callers may dereference both values
    // without checking again.
    if (!pairs || queryValue(*pairs, "oauth_token").value_or("").empty() ||
        queryValue(*pairs, "oauth_token_secret").value_or("").empty())
        return std::nullopt;
    return pairs;
}

// Integer division accepts 200 to 299: 204 / 100 is 2, while 302 / 100 is 3.
bool succeeded(const HttpResponse& response) { return !response.isError && response.status / 100 == 2; }

// Only the token this client was issued, or a return without one (the
// player refused), is taken.
LoopbackListener::Filter returnsFor(std::string issued) {
    return [issued = std::move(issued)](const QueryPairs& query) {
        // With an empty issued token, a return that names a token is refused and only one without
        // a token passes.
        const auto token = queryValue(query, "oauth_token");
        return !token || (!issued.empty() && *token == issued);
    };
}

void fail(const MicroblogHandlers& handlers) {
    if (handlers.onFailure) handlers.onFailure();
}

void cancel(const MicroblogHandlers& handlers) {
    if (handlers.onCancel) handlers.onCancel();
}

// The outcome for a failed access token exchange: the waiting requests are dropped and no handler
// runs.
void dropSilently(const MicroblogHandlers&) {}

} // namespace

DesktopMicroblog::DesktopMicroblog(MainQueue& queue, Trace& trace, HttpService& http, SystemService& browser,
                                   const Scheduler& clock, std::optional<Endpoint> endpoint)
    : queue_(queue), trace_(trace), http_(http), browser_(browser), clock_(clock), endpoint_(std::move(endpoint)) {}

// Defined here because the header only declares LoopbackListener, and the unique_ptr needs the
// full type to delete it.
DesktopMicroblog::~DesktopMicroblog() = default;

void DesktopMicroblog::init(const std::string& consumerKey, const std::string& consumerSecret) {
    traceline::microblogInit().printTo(trace_);
    consumerKey_ = consumerKey;
    consumerSecret_ = consumerSecret;
}

void DesktopMicroblog::send(const MicroblogRequest& request, MicroblogHandlers handlers) {
    traceline::microblogSend(request.name, request.method, request.path).printTo(trace_);
    if (!endpoint_ || consumerKey_.empty() || consumerSecret_.empty()) {
        // Posted, so this failure does not reach the caller while it is still inside send.
        if (handlers.onFailure) queue_.post(std::move(handlers.onFailure));
        return;
    }
    Waiting waiting{request, std::move(handlers)};
    if (access_) return sendSigned(std::move(waiting));
    waiting_.push_back(std::move(waiting));
    // Only the request that finds the list empty starts a sign-in; later ones join the one under
    // way.
    if (waiting_.size() == 1) signIn();
}

void DesktopMicroblog::signIn() {
    // The listener has to open first, because its address is signed into the token request as
    // oauth_callback.
    listener_ = LoopbackListener::open(queue_, [this](const BrowserReturn& browserReturn) { exchange(browserReturn); });
    if (!listener_) return endSignIn(fail);
    // No token has been issued yet, so a return that carries one cannot be ours.
    listener_->setFilter(returnsFor({}));
    signedCall("POST", "oauth/request_token", {}, consumer(), {{"oauth_callback", listener_->address()}},
               [this](const HttpResponse& response) { authorise(response); });
}

void DesktopMicroblog::authorise(const HttpResponse& response) {
    const auto answer = tokenAnswer(response);
    // The listener is gone if a return without a token reached exchange while this answer was
    // still on its way.
    if (!answer || !listener_) return endSignIn(fail);
    // Starts from the consumer pair because the signature of the next call needs both the consumer
    // secret and the token secret.
    requestToken_ = consumer();
    requestToken_.token = *queryValue(*answer, "oauth_token");
    requestToken_.tokenSecret = *queryValue(*answer, "oauth_token_secret");
    // Set before the browser opens, so that the return with the new token is let through.
    listener_->setFilter(returnsFor(requestToken_.token));
    const std::string page =
        endpoint_->url("oauth/authenticate") + "?oauth_token=" + oauth::percentEncode(requestToken_.token);
    if (!browser_.openURL(page)) endSignIn(fail);
}

void DesktopMicroblog::exchange(const BrowserReturn& browserReturn) {
    listener_.reset();
    const auto verifier = queryValue(browserReturn.query, "oauth_verifier");
    // A time-out, a return without a token and one without a verifier all count as the player
    // cancelling.
    if (browserReturn.timedOut || !queryValue(browserReturn.query, "oauth_token") || !verifier)
        return endSignIn(cancel);
    signedCall("POST", "oauth/access_token", {}, requestToken_, {{"oauth_verifier", *verifier}},
               [this](const HttpResponse& response) { signedIn(response); });
}

void DesktopMicroblog::signedIn(const HttpResponse& response) {
    const auto answer = tokenAnswer(response);
    if (!answer) return endSignIn(dropSilently);
    requestToken_ = {};
    access_ = Access{*queryValue(*answer, "oauth_token"), *queryValue(*answer, "oauth_token_secret"),
                     queryValue(*answer, "user_id").value_or(""), queryValue(*answer, "screen_name").value_or("")};
    // access_ must be set by now, since sendSigned dereferences it. The list is emptied first, so
    // a later send does not find old entries.
    for (Waiting& waiting : std::exchange(waiting_, {})) sendSigned(std::move(waiting));
}

void DesktopMicroblog::endSignIn(void (*outcome)(const MicroblogHandlers&)) {
    listener_.reset();
    requestToken_ = {};
    // The list is moved out before the handlers run: a handler that calls send again then starts a
    // new sign-in and does not change the list being walked.
    for (const Waiting& waiting : std::exchange(waiting_, {})) outcome(waiting.handlers);
}

void DesktopMicroblog::sendSigned(Waiting waiting) {
    const oauth::Credentials credentials{consumerKey_, consumerSecret_, access_->token, access_->secret};
    signedCall(
        waiting.request.method, kApiVersion + waiting.request.path, waiting.request.params, credentials, {},
        [this, name = waiting.request.name, handlers = std::move(waiting.handlers)](const HttpResponse& response) {
            // An error answer of the service is a failure, whatever its body
            // says; so is a body that is not JSON within the nesting limit.
            auto answer = succeeded(response) ? parseOutsideJson(response.body) : std::nullopt;
            if (!answer) return fail(handlers);
            if (handlers.onSuccess)
                handlers.onSuccess({name, access_ ? access_->screenName : std::string(), std::move(*answer)});
        });
}

void DesktopMicroblog::signedCall(const std::string& method, const std::string& path, const oauth::Params& params,
                                  const oauth::Credentials& credentials, const oauth::Params& extra,
                                  std::function<void(const HttpResponse&)> answer) {
    const auto stamp = oauth::freshStamp(clock_.calendarSeconds());
    if (!stamp) {
        // Without a stamp nothing is sent; the callback gets an error response from the queue and
        // takes the same path as for a failed request.
        HttpResponse noStamp;
        noStamp.isError = true;
        noStamp.errorMessage = "no secure random source";
        return queue_.post([answer = std::move(answer), noStamp] { answer(noStamp); });
    }
    const std::string url = endpoint_->url(path);
    HttpRequest request;
    request.method = method;
    request.url = url;
    // Signs the bare address with the parameters passed separately; the query is appended to
    // request.url only afterwards.
    request.headers.emplace_back("Authorization", oauth::authorizationHeader(oauth::signedProtocolParameters(
                                                      {method, url, params}, credentials, *stamp, extra)));
    const std::string form = formEncoded(params);
    // The same encoded parameters travel in the query for GET and in the body for other methods.
    if (method == "GET") {
        if (!form.empty()) request.url += '?' + form;
    } else {
        request.body = form;
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    // The callbacks capture this, so the weak pointer to alive_ stops them once the client is
    // destroyed.
    http_.request(request, [alive = std::weak_ptr(alive_), answer = std::move(answer)](const HttpResponse& response) {
        if (alive.lock()) answer(response);
    });
}

} // namespace engine
