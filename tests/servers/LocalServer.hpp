#pragma once
// An HTTP server of the tests on 127.0.0.1 at a port the system picks. It
// serves on threads of its own from construction until destruction and
// counts the connections it accepted, so a test can see that nothing was
// reached. Handlers record what they were asked in RecordedRequests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testservers {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every byte but letters, digits and -._~ as '%' and two upper-case hex digits.
std::string percentEncoded(const std::string& text);
// key=value pairs percent-encoded.
std::string encodePairs(const Pairs& pairs);
// `url` with `pairs` added to its query.
std::string withQuery(const std::string& url, const Pairs& pairs);
// `text` compressed for a `Content-Encoding: gzip` answer.
std::string gzipped(const std::string& text);

struct RecordedRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params; // query and form fields
    std::map<std::string, std::string> headers;
    std::string body;

    std::string param(const std::string& key) const; // "" when absent
};

class RecordedRequests {
public:
    // Form bodies count as parameters too.
    RecordedRequest add(const httplib::Request& request);
    std::vector<RecordedRequest> all() const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

class LocalServer;

// An answer as a test wants it: late, or never.
struct CannedReply {
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};
    bool never = false; // held until the server stops, then dropped
};

class LocalServer {
public:
    using Routes = std::function<void(httplib::Server&)>;
    explicit LocalServer(const Routes& routes);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "") const;
    int connections() const { return connections_; }
    // Sends `reply` after its delay, or holds the handler until the server stops.
    void serve(const CannedReply& reply, httplib::Response& response);

private:
    httplib::Server server_;
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    int port_ = 0;
    std::thread thread_;
};

} // namespace testservers
