/*
 * Runs accept and reply on a background thread while the test thread uses url() to build
 * addresses. The constructor binds, listens and reads the port before it starts the thread, so a
 * client can connect as soon as the object exists. serve() takes one connection at a time, and
 * answer() reads the request header and looks up its path. The destructor ends the loop through
 * the listening socket and then waits for the thread.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for download tests: fixed answers by
// path, one request per connection, stopped with the test.
#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vorpido::testing {

class LoopbackHttpServer {
public:
    // Path -> (status, body); other paths answer 404.
    explicit LoopbackHttpServer(std::map<std::string, std::pair<int, std::string>> answers)
        : answers_(std::move(answers)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system choose a free one; getsockname then reports
        // which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, since the thread uses the listener and the answers at once.
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the listener down wakes a blocked accept, which then fails and ends serve(). The
    // join has to come after that, or it would wait for a loop that goes on.
    ~LoopbackHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    // The thread holds this object's address and the destructor closes the socket, so a copy is
    // ruled out.
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void serve() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return; // the listener was shut down
            answer(connection);
            ::close(connection);
        }
    }

    void answer(int connection) {
        std::string request;
        char buffer[1024];
        // The header may arrive in several pieces, so reading goes on until the blank line that
        // ends it. If the client closes first, no reply is sent.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0) return;
            request.append(buffer, static_cast<std::size_t>(received));
        }
        // For "GET /a HTTP/1.0" the path begins at index 4 and ends before the space at 6, giving
        // "/a". A query string stays part of the path and so of the lookup key.
        const auto pathBegin = request.find(' ') + 1;
        const std::string path = request.substr(pathBegin, request.find(' ', pathBegin) - pathBegin);
        const auto found = answers_.find(path);
        const auto [status, body] = found != answers_.end() ? found->second : std::pair<int, std::string>{404, ""};
        // The "X" fills the place of the reason phrase; the status number carries the meaning.
        const std::string reply = "HTTP/1.0 " + std::to_string(status) +
                                  " X\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    std::map<std::string, std::pair<int, std::string>> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace vorpido::testing
