#pragma once
// The desktop form of a phone's web popup: a one-shot listener on 127.0.0.1,
// at a port the system picks, that the player's browser is sent back to after
// a sign-in page or a web dialog. The first good request (a GET of the
// listener's own path with a query) is answered with a page saying in one line
// that the player may return to the game, and the listener closes. Another
// path, a request without a query, a query over 64 KB or bytes that are not
// HTTP are refused, and it goes on waiting. Connections are read side by side,
// each for at most a few seconds, so one held open never delays the browser.
// The query, or the time-out, is handed to the callback on the event thread
// through the main queue.
#include "engine/core/MainQueue.hpp"
#include "engine/services/web/QueryText.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct BrowserReturn {
    bool timedOut = false;
    QueryPairs query;
};

class LoopbackListener {
public:
    using Callback = std::function<void(const BrowserReturn&)>;
    // Runs on the listener's thread, so it may read only what it holds.
    using Filter = std::function<bool(const QueryPairs&)>;
    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::minutes(5);
    static constexpr std::size_t maxQueryBytes = 64 * 1024;
    static constexpr const char* returnPage = "All done: you may close this page and return to the game.";

    // nullptr when no socket could be opened.
    static std::unique_ptr<LoopbackListener> open(MainQueue& queue, Callback callback,
                                                  std::chrono::milliseconds timeout = defaultTimeout);
    // Stops waiting; the callback is not called any more, even for an answer
    // already posted.
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Where to send the browser back: http://127.0.0.1:PORT/ and a path of
    // random letters, so nothing else on this computer can guess it.
    const std::string& address() const { return address_; }

    // A good request whose query the filter turns down is refused with 403
    // and the listener goes on waiting. Without a filter every query is taken.
    void setFilter(Filter filter);

private:
    struct Socket;
    LoopbackListener() = default;
    std::shared_ptr<Callback> callback_;
    std::string address_;
    std::unique_ptr<Socket> socket_; // goes first: its thread is stopped before the rest
};

} // namespace engine
