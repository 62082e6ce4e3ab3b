// The sign-in listener's reading of what a local process sends it: the bytes
// go to a fresh listener on 127.0.0.1 (with "@PATH@" standing for its secret
// path), which answers or closes; its callback then runs on the event queue.
#include "engine/core/MainQueue.hpp"
#include "engine/services/desktop/LoopbackListener.hpp"
#include "engine/services/web/WebAddress.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// The request with the listener's path in place of every "@PATH@".
std::string aimedAt(std::string request, const std::string& path) {
    for (auto at = request.find("@PATH@"); at != std::string::npos; at = request.find("@PATH@", at + path.size()))
        request.replace(at, 6, path);
    return request;
}

// Sends `request`, ends the sending side, and reads until the listener
// closes or a second has passed.
void send(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        pollfd ready{fd, POLLIN, 0};
        while (::poll(&ready, 1, 1000) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {}
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::MainQueue queue;
    bool returned = false;
    auto listener = engine::LoopbackListener::open(
        queue, [&returned](const engine::BrowserReturn&) { returned = true; }, std::chrono::seconds(5));
    if (!listener) return 0;
    const auto address = engine::parseWebAddress(listener->address());
    if (!address) return 0;
    send(address->port, aimedAt(std::string(fuzzing::bytesOf(data, size)), address->target));
    listener.reset();
    queue.drain();
    return 0;
}
