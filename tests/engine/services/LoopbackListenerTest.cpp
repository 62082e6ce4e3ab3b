#include "engine/services/desktop/LoopbackListener.hpp"

#include "engine/services/web/WebAddress.hpp"
#include "servers/LoopbackSocket.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

using testservers::connectAndSend;

// Sends `bytes` to 127.0.0.1:port and reads the reply until the listener
// closes, waiting at most 10 s for it; nullopt when nobody listens.
std::optional<std::string> talkTo(int port, const std::string& bytes) {
    const int fd = connectAndSend(port, bytes);
    if (fd < 0) return std::nullopt;
    const timeval patience{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return reply;
}

std::string get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

class LoopbackListenerTest : public ::testing::Test {
protected:
    void open(std::chrono::milliseconds timeout = LoopbackListener::defaultTimeout) {
        listener = LoopbackListener::open(
            queue, [this](const BrowserReturn& result) { answers.push_back(result); }, timeout);
        // Fails the test but returns only from this helper, so the lines after open() in a test
        // still run.
        ASSERT_TRUE(listener);
        const auto address = parseWebAddress(listener->address());
        ASSERT_TRUE(address && isLoopbackHttp(*address)) << listener->address();
        port = address->port;
        path = address->target;
    }
    void drainFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
        // One drain after the loop means that even a time of zero delivers what is already posted.
        queue.drain();
    }

    MainQueue queue;
    std::vector<BrowserReturn> answers;
    std::unique_ptr<LoopbackListener> listener;
    int port = 0;
    std::string path;
};

TEST_F(LoopbackListenerTest, AnswersOneRedirectWithItsQueryThenCloses) {
    open();
    EXPECT_GT(path.size(), 16u) << "a path nobody can guess";
    // The query holds an escape and a fragment: %2B must come out as a plus sign, and everything
    // from the # on must be cut, leaving 3600 as the last value.
    const auto reply = talkTo(port, get(path + "?access_token=abc%2B1&expires_in=3600#_=_"));
    ASSERT_TRUE(reply);
    EXPECT_THAT(*reply, ::testing::StartsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_THAT(*reply, ::testing::HasSubstr(LoopbackListener::returnPage));
    // The browser already has its page, but the result waits in the queue, so game code is called
    // only from where the queue is drained.
    EXPECT_TRUE(answers.empty()) << "delivered only through the queue";
    queue.drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].timedOut);
    EXPECT_EQ(answers[0].query, (QueryPairs{{"access_token", "abc+1"}, {"expires_in", "3600"}}));

    // Closing the port happens outside this thread, so it gets a moment before the next connection
    // is tried.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(talkTo(port, get(path + "?access_token=second")), std::nullopt) << "a second request is refused";
    drainFor(20ms);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LoopbackListenerTest, RefusesBadRequestsAndGoesOnWaiting) {
    open();
    struct Bad {
        const char* name;
        std::string bytes;
        const char* status;
    };
    // All of these go to one listener, one after the other, so each case also shows that the one
    // before did not stop it.
    const std::vector<Bad> bad{
        {"no query", get(path), "400"},
        {"an empty query", get(path + "?"), "400"},
        {"another path", get("/favicon.ico"), "404"},
        {"the path with more after it", get(path + "x?access_token=abc"), "404"},
        {"not a GET", "POST " + path + "?access_token=abc HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "405"},
        {"a query over 64 KB", get(path + "?access_token=" + std::string(LoopbackListener::maxQueryBytes, 'a')), "414"},
        {"a request line that never ends", "GET " + path + "?a=" + std::string(200 * 1024, 'a'), "414"},
        {"a broken escape", get(path + "?access_token=%zz"), "400"},
        {"garbage bytes", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), "400"},
        {"not HTTP", "HELLO\r\n\r\n", "400"},
        {"bytes that are not text in the target", get(path + "?access_token=\xff\xfe"), "400"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        const auto reply = talkTo(port, b.bytes);
        ASSERT_TRUE(reply) << "the listener stopped";
        EXPECT_THAT(*reply, ::testing::StartsWith(std::string("HTTP/1.1 ") + b.status));
    }
    // Gives a wrongly accepted request time to turn up before the answers are checked.
    drainFor(20ms);
    EXPECT_TRUE(answers.empty());

    // An error sent back by the service counts as an answer too: the listener checks the form of a
    // query and leaves its meaning to the receiver.
    const auto good = talkTo(port, get(path + "?error=access_denied"));
    ASSERT_TRUE(good);
    EXPECT_THAT(*good, ::testing::StartsWith("HTTP/1.1 200"));
    drainFor(0ms);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].query, (QueryPairs{{"error", "access_denied"}}));
}

TEST_F(LoopbackListenerTest, AQueryTheFilterTurnsDownIsRefusedAndTheListenerGoesOnWaiting) {
    open();
    // The filter sees the decoded pairs, and true accepts them. It is set after opening but before
    // any request is sent.
    listener->setFilter([](const QueryPairs& query) { return queryValue(query, "oauth_token") == "issued"; });
    const auto forged = talkTo(port, get(path + "?oauth_token=forged&oauth_verifier=v"));
    ASSERT_TRUE(forged);
    // A well-formed query that the filter turns down gets 403, unlike the 400 for a malformed one,
    // and does not use up the single answer.
    EXPECT_THAT(*forged, ::testing::StartsWith("HTTP/1.1 403"));
    drainFor(20ms);
    EXPECT_TRUE(answers.empty());

    const auto good = talkTo(port, get(path + "?oauth_token=issued&oauth_verifier=v"));
    ASSERT_TRUE(good);
    EXPECT_THAT(*good, ::testing::StartsWith("HTTP/1.1 200"));
    drainFor(0ms);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(queryValue(answers[0].query, "oauth_verifier"), "v");
}

TEST_F(LoopbackListenerTest, AQueryOfExactly64KbIsTaken) {
    open();
    // The two bytes of a= and the value together make exactly the limit, so this is the longest
    // query that passes.
    const std::string query = "a=" + std::string(LoopbackListener::maxQueryBytes - 2, 'b');
    const auto reply = talkTo(port, get(path + "?" + query));
    ASSERT_TRUE(reply);
    EXPECT_THAT(*reply, ::testing::StartsWith("HTTP/1.1 200"));
    drainFor(0ms);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].query.at(0).second.size(), LoopbackListener::maxQueryBytes - 2);
}

TEST_F(LoopbackListenerTest, TheTimeOutEndsItWithoutAQuery) {
    open(100ms);
    // Four times the time-out leaves room for a slow machine; the answer count then shows that the
    // time-out is reported once.
    drainFor(400ms);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].timedOut);
    EXPECT_TRUE(answers[0].query.empty());
    EXPECT_EQ(talkTo(port, get(path + "?access_token=late")), std::nullopt);
}

TEST_F(LoopbackListenerTest, ADestroyedListenerAnswersNothingEvenWhatWasPosted) {
    open();
    ASSERT_TRUE(talkTo(port, get(path + "?access_token=abc")));
    // The request was answered and its result posted, but not yet delivered. Destroying the
    // listener must cancel that delivery, so the drain below finds nothing to call.
    listener.reset();
    queue.drain();
    EXPECT_TRUE(answers.empty());

    open();
    const int quietPort = port;
    listener.reset(); // with nobody ever coming: ends at once, silently
    drainFor(20ms);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(talkTo(quietPort, get(path + "?a=1")), std::nullopt);
}

TEST_F(LoopbackListenerTest, ADawdlingClientDoesNotStopTheListenerFromClosing) {
    open();
    // No line end is sent, so the listener has an incomplete request while talkTo waits for a
    // reply.
    std::thread dawdler([this] { talkTo(port, "GET " + path); }); // never finishes its request
    // Lets the thread connect and send first, so that the listener is destroyed in the middle of a
    // request.
    std::this_thread::sleep_for(50ms);
    const auto start = std::chrono::steady_clock::now();
    listener.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // The thread ends only once its connection is closed, so this join would hang if destroying
    // the listener left the client connected.
    dawdler.join();
}

TEST_F(LoopbackListenerTest, HeldConnectionsNeverKeepTheBrowserWaiting) {
    // Each used to hold the browser up for its five seconds; past the most the
    // listener reads at once, the oldest make room for the newcomer.
    for (const int heldCount : {30, 100}) {
        SCOPED_TRACE(heldCount);
        answers.clear();
        open();
        std::vector<int> held;
        for (int i = 0; i < heldCount; ++i) held.push_back(connectAndSend(port, i % 2 ? "" : "GET " + path + "?a="));
        std::this_thread::sleep_for(50ms);
        const auto reply = talkTo(port, get(path + "?code=c"));
        for (const int fd : held)
            if (fd >= 0) ::close(fd);
        ASSERT_TRUE(reply);
        EXPECT_THAT(*reply, ::testing::StartsWith("HTTP/1.1 200")) << "the browser waited behind held connections";
        drainFor(0ms);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(queryValue(answers[0].query, "code"), "c");
    }
}

} // namespace
} // namespace engine
