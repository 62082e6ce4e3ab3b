/*
 * Runs an httplib server on a background thread for tests, with helpers to build queries, gzip
 * bodies and record requests. The constructor registers routes, binds, starts listening and waits
 * until the server is up. Handlers then pass replies through serve(), which can wait on a
 * condition variable that the destructor signals before it stops the server and joins the thread.
 */
#include "LocalServer.hpp"

#include <zlib.h>

#include <cctype>
#include <cstdio>

namespace testservers {
namespace {

// Counts every accepted connection on its way to the worker threads.
class CountingQueue : public httplib::TaskQueue {
public:
    explicit CountingQueue(std::atomic<int>& connections) : connections_(connections) {}
    void enqueue(std::function<void()> fn) override {
        // Runs once per connection, so several requests over one kept-alive connection count as
        // one.
        ++connections_;
        pool_.enqueue(std::move(fn));
    }
    void shutdown() override { pool_.shutdown(); }

private:
    std::atomic<int>& connections_;
    httplib::ThreadPool pool_{8};
};

} // namespace

std::string percentEncoded(const std::string& text) {
    std::string out;
    // Unsigned, because a negative char would be undefined in isalnum and print more than two hex
    // digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two digits and the terminating null: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string encodePairs(const Pairs& pairs) {
    std::string query;
    for (const auto& [key, value] : pairs)
        query += (query.empty() ? "" : "&") + percentEncoded(key) + '=' + percentEncoded(value);
    return query;
}

std::string withQuery(const std::string& url, const Pairs& pairs) {
    if (pairs.empty()) return url;
    // With the pair a=1, "/x" becomes "/x?a=1" and "/x?b=2" becomes "/x?b=2&a=1".
    return url + (url.find('?') == std::string::npos ? '?' : '&') + encodePairs(pairs);
}

std::string gzipped(const std::string& text) {
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // One call finishes the stream because deflateBound sized the output for the worst case.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string RecordedRequest::param(const std::string& key) const {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

RecordedRequest RecordedRequests::add(const httplib::Request& request) {
    RecordedRequest recorded{request.method, request.path, {}, {}, request.body};
    // The server has already added the fields of a form body to the query's.
    for (const auto& [key, value] : request.params) recorded.params.emplace(key, value);
    // A repeated header keeps its last value, while repeated parameters are all kept.
    for (const auto& [name, value] : request.headers) recorded.headers[name] = value;
    std::lock_guard lock(mutex_);
    requests_.push_back(recorded);
    return recorded;
}

std::vector<RecordedRequest> RecordedRequests::all() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

LocalServer::LocalServer(const Routes& routes) {
    // The server takes ownership of the queue and deletes it.
    server_.new_task_queue = [this] { return new CountingQueue(connections_); };
    routes(server_);
    // Binding before the thread starts lets url() use port_ as soon as construction ends.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Wakes the handlers waiting in serve(); a held one would otherwise keep its worker busy and
    // join() would never return.
    stopped_.notify_all();
    server_.stop();
    thread_.join();
}

std::string LocalServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::serve(const CannedReply& reply, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    if (reply.never) {
        stopped_.wait(lock, [this] { return stopping_; });
        response.status = 503;
        return;
    }
    // The wait releases mutex_, so replies can be delayed side by side; stopping cuts the delay
    // short.
    stopped_.wait_for(lock, reply.delay, [this] { return stopping_; });
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}

} // namespace testservers
