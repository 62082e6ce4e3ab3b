#include "engine/services/desktop/LoopbackListener.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// A browser sends its request at once; a client that dawdles is dropped.
constexpr auto kConnectionTime = std::chrono::seconds(5);
// Connections read side by side; past this many the oldest is dropped.
constexpr std::size_t kMostConnections = 64;
constexpr std::size_t kRequestLineOverhead = 4 * 1024;
constexpr std::size_t kMaxHeadBytes = LoopbackListener::maxQueryBytes + 32 * 1024;

// Owns one file descriptor, with -1 for none; a move leaves -1 behind, so that just one object
// closes it.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        // The old descriptor goes to `other` and is closed when that is destroyed, so assigning an
        // empty temporary closes it by the end of the statement.
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string randomPath() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // The array holds 36 characters and an ending zero, so the last index to pick is 37 - 2 = 35,
    // the "9".
    std::uniform_int_distribution<int> pick(0, sizeof letters - 2);
    std::string path = "/";
    for (int i = 0; i < 24; ++i) path += letters[pick(device)];
    return path;
}

bool isHeadText(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte < 0x7f) || c == '\r' || c == '\n' || c == '\t';
}

// What a request asks for: status 200 with its query, or the refusal.
struct Judgement {
    int status = 400;
    QueryPairs query;
};

// With the path "/abc", the line "GET /abc?x=1 HTTP/1.1" passes "x=1" to decodeQuery. The form is
// checked first, then the method, the path and the query, so a wrong path gives 404 even when its
// query is missing.
Judgement judge(const std::string& requestLine, const std::string& path) {
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos ||
        requestLine.compare(secondSpace + 1, 7, "HTTP/1.") != 0)
        return {400, {}};
    if (requestLine.compare(0, firstSpace, "GET") != 0) return {405, {}};
    std::string target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    target = target.substr(0, target.find('#'));
    const auto queryStart = target.find('?');
    if (target.substr(0, queryStart) != path) return {404, {}};
    if (queryStart == std::string::npos) return {400, {}};
    const std::string_view query = std::string_view(target).substr(queryStart + 1);
    if (query.size() > LoopbackListener::maxQueryBytes) return {414, {}};
    const bool printable = std::all_of(query.begin(), query.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    auto pairs = printable ? decodeQuery(query) : std::nullopt;
    if (!pairs || pairs->empty()) return {400, {}};
    return {200, std::move(*pairs)};
}

std::string reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 403: return "Forbidden";
    case 405: return "Method Not Allowed";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    default: return "Bad Request";
    }
}

void answer(int fd, int status) {
    const std::string body = status == 200 ? std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                         "<title>Done</title></head><body><p>") +
                                                 LoopbackListener::returnPage + "</p></body></html>\n"
                                           : reasonOf(status) + "\n";
    const std::string type = status == 200 ? "text/html; charset=utf-8" : "text/plain; charset=utf-8";
    const std::string response = "HTTP/1.1 " + std::to_string(status) + ' ' + reasonOf(status) +
                                 "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    std::size_t sent = 0;
    while (sent < response.size()) {
        // One send may take only part of the response. MSG_NOSIGNAL turns a closed connection into
        // an error return instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0 && errno != EINTR) return;
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    ::shutdown(fd, SHUT_WR);
}

// One browser connection, read as its bytes come.
struct Connection {
    Descriptor fd;
    std::string head;
    Clock::time_point deadline;
};

// What the bytes read so far ask for: nothing while the head is still coming.
std::optional<Judgement> judgeHead(const std::string& head, const std::string& path) {
    const auto end = head.find("\r\n\r\n");
    if (end == std::string::npos) {
        const bool lineEnded = head.find("\r\n") != std::string::npos;
        if (!lineEnded && head.size() > LoopbackListener::maxQueryBytes + kRequestLineOverhead)
            return Judgement{414, {}};
        if (head.size() > kMaxHeadBytes) return Judgement{431, {}};
        return std::nullopt;
    }
    return judge(head.substr(0, head.find("\r\n")), path);
}

} // namespace

struct LoopbackListener::Socket {
    Descriptor listening, wakeRead, wakeWrite;
    std::string path;
    mutable std::mutex filterMutex;
    Filter filter;
    std::thread thread;

    ~Socket() {
        if (thread.joinable()) {
            // Without this byte, join could wait for the whole time-out. Both steps come before
            // the members are destroyed, because the thread may use them until it ends.
            const char stop = 1;
            [[maybe_unused]] const auto written = ::write(wakeWrite.get(), &stop, 1);
            thread.join();
        }
    }

    // Serves until one good request, the time-out or the stop, then closes
    // the port: whoever comes later is refused by the system.
    void run(MainQueue& queue, const std::weak_ptr<Callback>& callback, Clock::time_point deadline) {
        serve(queue, callback, deadline);
        listening = Descriptor();
    }

    // Every connection is read side by side, so one that dawdles or is held
    // open never keeps the browser's return waiting.
    void serve(MainQueue& queue, const std::weak_ptr<Callback>& callback, Clock::time_point deadline) const {
        std::deque<Connection> connections;
        while (true) {
            Clock::time_point wakeAt = deadline;
            for (const auto& connection : connections) wakeAt = std::min(wakeAt, connection.deadline);
            std::vector<pollfd> watched{{wakeRead.get(), POLLIN, 0}, {listening.get(), POLLIN, 0}};
            for (const auto& connection : connections) watched.push_back({connection.fd.get(), POLLIN, 0});
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - Clock::now()).count();
            const int ready =
                ::poll(watched.data(), watched.size(), static_cast<int>(std::clamp<long long>(left, 0, 60'000)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return deliver(queue, callback, {true, {}});
            if (watched[0].revents) return;
            const auto now = Clock::now();
            if (now >= deadline) return deliver(queue, callback, {true, {}});

            for (std::size_t i = connections.size(); i-- > 0;) {
                // A client that dawdles past its time is dropped without a word.
                const Outcome outcome = now >= connections[i].deadline ? Outcome::Closed
                                        : watched[i + 2].revents       ? serveOne(queue, callback, connections[i])
                                                                       : Outcome::Waiting;
                if (outcome == Outcome::Taken) return;
                if (outcome == Outcome::Closed) connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (watched[1].revents) acceptAll(connections, now);
        }
    }

    void acceptAll(std::deque<Connection>& connections, Clock::time_point now) const {
        while (true) {
            Descriptor client(::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!client) return;
            // Whoever holds many connections open loses its oldest, never the newest.
            if (connections.size() == kMostConnections) connections.pop_front();
            connections.push_back({std::move(client), {}, now + kConnectionTime});
        }
    }

    enum class Outcome { Waiting, Closed, Taken };

    // Reads what has come and answers once the head can be judged; Taken
    // for the good request, which ends the listener.
    Outcome serveOne(MainQueue& queue, const std::weak_ptr<Callback>& callback, Connection& connection) const {
        char buffer[4096];
        const ssize_t n = ::recv(connection.fd.get(), buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Outcome::Waiting;
        if (n <= 0) return Outcome::Closed;
        connection.head.append(buffer, static_cast<std::size_t>(n));
        const bool text = std::all_of(connection.head.begin(), connection.head.end(), isHeadText);
        auto judgement = text ? judgeHead(connection.head, path) : Judgement{400, {}};
        if (!judgement) return Outcome::Waiting;
        {
            std::lock_guard lock(filterMutex);
            if (judgement->status == 200 && filter && !filter(judgement->query)) judgement->status = 403;
        }
        // Posted before the browser hears back, so whoever waits for the
        // page finds the answer already in the queue.
        if (judgement->status == 200) deliver(queue, callback, {false, std::move(judgement->query)});
        answer(connection.fd.get(), judgement->status);
        return judgement->status == 200 ? Outcome::Taken : Outcome::Closed;
    }

    static void deliver(MainQueue& queue, const std::weak_ptr<Callback>& callback, BrowserReturn result) {
        // The pointer is locked only when the queue runs this, so an answer still queued when the
        // listener is destroyed does nothing. The lock also keeps the callback alive during the
        // call, even if it destroys the listener.
        queue.post([callback, result = std::move(result)] {
            if (const auto alive = callback.lock()) (*alive)(result);
        });
    }
};

std::unique_ptr<LoopbackListener> LoopbackListener::open(MainQueue& queue, Callback callback,
                                                         std::chrono::milliseconds timeout) {
    auto socket = std::make_unique<Socket>();
    socket->listening = Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    int pipeEnds[2];
    if (!socket->listening || ::pipe2(pipeEnds, O_CLOEXEC) != 0) return nullptr;
    socket->wakeRead = Descriptor(pipeEnds[0]);
    socket->wakeWrite = Descriptor(pipeEnds[1]);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(socket->listening.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket->listening.get(), SOMAXCONN) != 0 ||
        ::getsockname(socket->listening.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return nullptr;
    socket->path = randomPath();

    std::unique_ptr<LoopbackListener> listener(new LoopbackListener);
    listener->address_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + socket->path;
    listener->callback_ = std::make_shared<Callback>(std::move(callback));
    const auto deadline = Clock::now() + timeout;
    socket->thread = std::thread([&queue, socket = socket.get(), callback = std::weak_ptr(listener->callback_),
                                  deadline] { socket->run(queue, callback, deadline); });
    listener->socket_ = std::move(socket);
    return listener;
}

void LoopbackListener::setFilter(Filter filter) {
    std::lock_guard lock(socket_->filterMutex);
    socket_->filter = std::move(filter);
}

LoopbackListener::~LoopbackListener() = default;

} // namespace engine
