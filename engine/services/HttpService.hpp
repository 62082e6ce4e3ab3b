#pragma once
// HTTP requests and downloads. Answers always arrive on the event thread, from
// the runtime's main queue (drained every frame), never inside the call. TLS certificates are checked and
// every request has a bounded time-out. Only http and https are fetched; a
// redirect is followed only to https or to http on 127.0.0.1, at most five
// times. An answer larger than its limit (counted once decoded) is an error.
// Trace: `http METHOD URL` (query values that are secrets are never traced;
// callers name their keys in `secretParams`); downloads print the same line.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 15; // bounded by the client to 0.1..60
    // Query keys whose values are secrets: the trace shows them as "***".
    std::vector<std::string> secretParams;
};

struct HttpResponse {
    bool isError = false; // transport failure or time-out
    int status = 0;       // HTTP status when there was an answer
    std::string body;
    std::string errorMessage;
};

class HttpService {
public:
    static constexpr std::size_t answerLimitBytes = 1 << 20;   // a request's answer
    static constexpr std::size_t downloadLimitBytes = 5 << 20; // a download (a picture)
    static constexpr int mostRedirects = 5;

    virtual ~HttpService() = default;
    using Callback = std::function<void(const HttpResponse&)>;
    virtual void request(const HttpRequest& request, Callback callback) = 0;
    // Downloads into `destination` (written through a temporary file, so a
    // failed download leaves no partial file). The response body is empty.
    virtual void download(const HttpRequest& request, const std::filesystem::path& destination, Callback callback) = 0;
    // Percent-encodes a text for a URL query: everything but ASCII letters,
    // digits and '_' becomes '%' and two lowercase hex digits.
    static std::string escape(const std::string& text);
};

} // namespace engine
