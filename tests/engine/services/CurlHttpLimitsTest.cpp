// What the HTTP client refuses to take: answers over their limit (counted
// once decoded), long redirect chains and redirects it may not follow.
#include "engine/services/desktop/CurlHttp.hpp"

#include "ScratchDirectory.hpp"
#include "servers/LocalServer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Throws if the query has no bytes value, so each route that uses it must be called with one.
std::size_t bytesAsked(const httplib::Request& request) { return std::stoul(request.get_param_value("bytes")); }

HttpRequest requestFor(std::string url, std::string method = "GET", std::string body = {}) {
    HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    request.body = std::move(body);
    return request;
}

// The pages used by the tests below: bodies of a chosen size sent in three ways, a chain of
// redirects, a redirect to any address, and an echo of the method and body received.
void routes(httplib::Server& server) {
    server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(bytesAsked(req), 'x'), "text/plain");
    });
    server.Get("/streamed", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t total = bytesAsked(req);
        // Chunked sending gives no length in advance. The provider is called again with the offset
        // reached so far and adds up to 64 KiB each time, so 1048576 bytes go out in 16 pieces;
        // once the offset reaches the total, done() closes the body.
        res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string piece(std::min<std::size_t>(64 * 1024, total - offset), 'y');
            return sink.write(piece.data(), piece.size());
        });
    });
    server.Get("/gzipped", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        // A run of zero bytes packs very tightly, which keeps the transfer small while the decoded
        // body has the full size asked for.
        res.set_content(testservers::gzipped(std::string(bytesAsked(req), '\0')), "application/octet-stream");
    });
    // Each hop redirects to the next lower number and 0 answers, so /hop/5 costs five redirects.
    server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        if (left == 0) return res.set_content("arrived", "text/plain");
        res.set_redirect("/hop/" + std::to_string(left - 1));
    });
    const auto redirect = [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.get_param_value("url"), std::stoi(req.get_param_value("status")));
    };
    server.Get("/redirect", redirect);
    server.Post("/redirect", redirect);
    server.Get("/method", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + ":" + req.body, "text/plain");
    });
    server.Post("/method", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + ":" + req.body, "text/plain");
    });
}

class CurlHttpLimitsTest : public ::testing::Test {
protected:
    HttpResponse wait(std::optional<HttpResponse>& slot) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!slot && std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(slot) << "no answer within 10 s";
        return slot.value_or(HttpResponse{});
    }
    HttpResponse fetch(const HttpRequest& request) {
        std::optional<HttpResponse> slot;
        http.request(request, [&slot](const HttpResponse& r) { slot = r; });
        return wait(slot);
    }
    HttpResponse get(const std::string& path) { return fetch(requestFor(server.url(path))); }
    std::string redirectTo(const std::string& url, int status = 302) {
        return "/redirect?status=" + std::to_string(status) + "&url=" + HttpService::escape(url);
    }

    // The server outlives the client, whose idle connections would otherwise
    // hold up its stop.
    testservers::LocalServer server{routes};
    // Trace and queue come before http, which is built with both and so must be destroyed first.
    Trace trace;
    MainQueue queue;
    CurlHttp http{queue, trace, "tester/2"};
    testing::ScratchDirectory scratch;
};

constexpr std::size_t kLimit = HttpService::answerLimitBytes;

TEST_F(CurlHttpLimitsTest, AnAnswerOverOneMegabyteIsRefusedHoweverItComes) {
    struct Case {
        std::string path;
        bool refused;
    };
    // Each way of sending is tried exactly at the limit and above it, because a length check alone
    // would miss the streamed body, and counting the bytes on the wire would miss the compressed
    // one.
    const std::vector<Case> cases{
        {"/sized?bytes=" + std::to_string(kLimit), false},
        {"/sized?bytes=" + std::to_string(kLimit + 1), true}, // refused from its length alone
        {"/streamed?bytes=" + std::to_string(kLimit), false},
        {"/streamed?bytes=" + std::to_string(8 * kLimit), true}, // no length: stopped while reading
        {"/gzipped?bytes=" + std::to_string(kLimit), false},
        {"/gzipped?bytes=" + std::to_string(16 * kLimit), true}, // small on the wire, large decoded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = get(c.path);
        EXPECT_EQ(response.isError, c.refused) << response.errorMessage;
        if (c.refused) {
            // The number is written out, so a change of answerLimitBytes needs a change here as
            // well.
            EXPECT_THAT(response.errorMessage, ::testing::HasSubstr("larger than 1048576 bytes"));
            // A refused answer hands over nothing, not even the part already read.
            EXPECT_EQ(response.body, "");
        } else {
            EXPECT_EQ(response.body.size(), kLimit);
        }
    }
}

TEST_F(CurlHttpLimitsTest, ADownloadMayHoldFiveMegabytesAndNoMore) {
    // The limit itself passes and one byte more is refused. The streamed route gives no length, so
    // the excess shows only while the file is being received.
    for (const auto& [bytes, refused] : std::vector<std::pair<std::size_t, bool>>{
             {HttpService::downloadLimitBytes, false}, {HttpService::downloadLimitBytes + 1, true}}) {
        SCOPED_TRACE(bytes);
        testing::ScratchDirectory directory;
        std::optional<HttpResponse> slot;
        http.download(requestFor(server.url("/streamed?bytes=" + std::to_string(bytes))), directory / "picture.png",
                      [&slot](const HttpResponse& r) { slot = r; });
        const HttpResponse response = wait(slot);
        EXPECT_EQ(response.isError, refused) << response.errorMessage;
        EXPECT_EQ(std::filesystem::exists(directory / "picture.png"), !refused);
        if (!refused) {
            EXPECT_EQ(std::filesystem::file_size(directory / "picture.png"), bytes);
        }
        // A fresh directory for each case makes this count exact: one file after a success and
        // none after a refusal, so no partial download stays behind.
        EXPECT_EQ(directory.entries().size(), refused ? 0u : 1u);
    }
}

// The route /hop/6 would need a sixth redirect to reach /hop/0, so it ends in an error with an
// empty body.
TEST_F(CurlHttpLimitsTest, FollowsFiveRedirectsAndStopsAtTheSixth) {
    const HttpResponse five = get("/hop/5");
    EXPECT_FALSE(five.isError) << five.errorMessage;
    EXPECT_EQ(five.body, "arrived");
    const HttpResponse six = get("/hop/6");
    EXPECT_TRUE(six.isError);
    EXPECT_EQ(six.errorMessage, "more than 5 redirects");
    EXPECT_EQ(six.body, "");
}

TEST_F(CurlHttpLimitsTest, RefusesRedirectsOffHttpsAndTheLoopback) {
    // The targets differ in what is wrong with them: plain http to another host, localhost by
    // name, and schemes other than http and https, even where the host is 127.0.0.1.
    const int connectionsBefore = server.connections();
    for (const std::string target : {"http://example.test/picture.png", "http://localhost:1/", "ftp://127.0.0.1/x",
                                     "file:///etc/passwd", "gopher://127.0.0.1:70/"}) {
        SCOPED_TRACE(target);
        const HttpResponse response = get(redirectTo(target));
        EXPECT_TRUE(response.isError);
        EXPECT_EQ(response.errorMessage, "refused a redirect that is neither https nor to 127.0.0.1");
        EXPECT_EQ(response.body, "");
    }
    // Five targets make five requests. The bound is an upper one because the client may reuse an
    // open connection.
    EXPECT_LE(server.connections() - connectionsBefore, 5) << "one connection per request, none for a refused hop";
}

// After 302 and 303 the POST becomes a GET without a body, so the echo is "GET:". With 307 and 308
// the same POST is sent again, giving "POST:a=1".
TEST_F(CurlHttpLimitsTest, ARedirectKeepsTheMethodOnlyFor307And308) {
    for (const auto& [status, answer] :
         std::vector<std::pair<int, std::string>>{{302, "GET:"}, {303, "GET:"}, {307, "POST:a=1"}, {308, "POST:a=1"}}) {
        SCOPED_TRACE(status);
        const HttpResponse response =
            fetch(requestFor(server.url(redirectTo(server.url("/method"), status)), "POST", "a=1"));
        EXPECT_FALSE(response.isError) << response.errorMessage;
        EXPECT_EQ(response.body, answer);
    }
}

} // namespace
} // namespace engine
