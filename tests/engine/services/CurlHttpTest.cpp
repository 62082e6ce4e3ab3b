/*
 * Runs the curl-backed HTTP service against a real server on loopback and checks what each answer
 * holds. The fixture owns a plain HTTP server on its own thread, a main queue and the service
 * under test. A test sends a request whose callback fills an optional slot, then drains the queue
 * on its own thread until the slot is filled or ten seconds pass. Download tests look at the files
 * left in a scratch directory, because a download's answer carries no body.
 */
#include "engine/services/desktop/CurlHttp.hpp"

#include "ScratchDirectory.hpp"
#include "SelfSignedCertificate.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Serves on 127.0.0.1 at a free port until destroyed.
template <class Server>
class LocalServer {
public:
    // The arguments go straight to Server's constructor, so the same class serves plain HTTP with
    // none and TLS with a certificate and key path. The routes are registered before the listening
    // thread starts, so no request can meet a half-built table.
    template <class... Args>
    explicit LocalServer(Args&&... args) : server(std::forward<Args>(args)...) {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.get_header_value("X-Game") + ":" + req.body, "text/plain");
        });
        server.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 0.3 s timeout one test sets, and long enough for another to destroy
            // its service while this answer is still pending.
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
        // Binding happens here, before the thread exists, so that the port is known and url()
        // works as soon as the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        // The loop after this holds the constructor until the server reports that it is running,
        // so no test sends a request or reaches stop() earlier than that.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // stop() makes listen_after_bind() return and so ends the thread. The join must come
        // before the members go, since the thread uses server through this and destroying a
        // joinable std::thread terminates the program.
        server.stop();
        thread.join();
    }
    std::string url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }

    Server server;
    int port = 0;
    std::thread thread;
};

HttpRequest requestFor(std::string method, std::string url, std::string body = {},
                       std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return request;
}

class CurlHttpTest : public ::testing::Test {
protected:
    // The trace writes into this stream through a pointer. traced is declared before trace, so it
    // is destroyed after it.
    CurlHttpTest() { trace.setOutput(&traced); }

    // Answers arrive only through the main queue, on the thread that drains it.
    HttpResponse drainUntilAnswered(std::optional<HttpResponse>& slot) {
        // The deadline turns a lost answer into a failed expectation instead of a hung test run.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!slot && std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(slot.has_value()) << "no answer within 10 s";
        // The empty fallback lets the caller go on reading a valid response after the expectation
        // above has failed.
        return slot.value_or(HttpResponse{});
    }
    // The slot is captured by reference, so it must live for as long as an answer may still
    // arrive. The callback also checks that it runs on the thread that built the fixture.
    HttpService::Callback into(std::optional<HttpResponse>& slot) {
        return [this, &slot](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            slot = response;
        };
    }
    HttpResponse fetch(const HttpRequest& request) {
        std::optional<HttpResponse> slot;
        http.request(request, into(slot));
        // The queue has not been drained yet, so a filled slot here would mean the service called
        // back from inside request().
        EXPECT_FALSE(slot.has_value()) << "answered inside the call";
        return drainUntilAnswered(slot);
    }
    HttpResponse download(const std::string& url, const std::filesystem::path& destination) {
        std::optional<HttpResponse> slot;
        http.download(requestFor("GET", url), destination, into(slot));
        return drainUntilAnswered(slot);
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::ostringstream traced;
    Trace trace;
    MainQueue queue;
    LocalServer<httplib::Server> server;
    // Takes the queue and the trace, so it is declared after them and destroyed before them. The
    // server also outlives it.
    CurlHttp http{queue, trace, "tester/2"};
    testing::ScratchDirectory scratch;
};

// One request together with the status and body its answer must have.
struct Exchange {
    const char* name;
    HttpRequest request;
    int status;
    const char* body;
};

TEST_F(CurlHttpTest, AnswersWithStatusAndBody) {
    // The echo route returns the X-Game header, a colon and the body, so "vorp:a=1&b=2" proves
    // that both the header and the body arrived unchanged.
    const std::vector<Exchange> exchanges{
        {"get", requestFor("GET", server.url("http", "/hello")), 200, "hello there"},
        {"names itself as told", requestFor("GET", server.url("http", "/agent")), 200, "tester/2"},
        {"not found is an answer, not an error", requestFor("GET", server.url("http", "/missing")), 404,
         "no such thing"},
        {"post with header and body", requestFor("POST", server.url("http", "/echo"), "a=1&b=2", {{"X-Game", "vorp"}}),
         201, "vorp:a=1&b=2"},
    };
    for (const auto& exchange : exchanges) {
        SCOPED_TRACE(exchange.name);
        const HttpResponse response = fetch(exchange.request);
        EXPECT_FALSE(response.isError) << response.errorMessage;
        EXPECT_EQ(response.status, exchange.status);
        EXPECT_EQ(response.body, exchange.body);
    }
}

TEST_F(CurlHttpTest, TracesEachRequestWithSecretsMasked) {
    HttpRequest request = requestFor("GET", server.url("http", "/hello?appId=abc&token=s3cret&size=100x100"));
    // Masking goes by parameter name: token=s3cret is traced as token=***, while appId and size
    // keep their values. Comparing the whole output also shows that one request writes just one
    // line.
    request.secretParams = {"token"};
    fetch(request);
    EXPECT_EQ(traced.str(), "http GET " + server.url("http", "/hello?appId=abc&token=***&size=100x100") + "\n");
}

TEST_F(CurlHttpTest, TimeoutEndsInError) {
    HttpRequest request = requestFor("GET", server.url("http", "/slow"));
    // The route sleeps for 1.5 s, so 0.3 s runs out well before any answer.
    request.timeoutSeconds = 0.3;
    const HttpResponse response = fetch(request);
    EXPECT_TRUE(response.isError);
    EXPECT_EQ(response.body, "");
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST_F(CurlHttpTest, RefusesWhatIsNotPlainWeb) {
    std::ofstream(scratch / "secret.txt") << "private";
    // The file exists, so the file address cannot fail merely for want of a target. The last
    // address has an accepted scheme and fails at the connection instead.
    const std::vector<std::string> urls{
        "file://" + (scratch / "secret.txt").string(),
        "ftp://127.0.0.1:" + std::to_string(server.port) + "/hello",
        "http://127.0.0.1:1/closed-port",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        const HttpResponse response = fetch(requestFor("GET", url));
        EXPECT_TRUE(response.isError);
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(CurlHttpTest, DownloadLandsAtTheDestinationAndLeavesNothingElse) {
    const auto destination = scratch / "picture.png";
    const HttpResponse response = download(server.url("http", "/hello"), destination);
    EXPECT_FALSE(response.isError) << response.errorMessage;
    EXPECT_EQ(response.status, 200);
    // The content went to the file, so the answer does not repeat it.
    EXPECT_EQ(response.body, "");
    std::ifstream in(destination);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello there");
    // Comparing the full listing would also catch a temporary file left beside the picture.
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"picture.png"});
}

TEST_F(CurlHttpTest, FailedDownloadLeavesNoFileAndKeepsAnOldOne) {
    struct Case {
        const char* name;
        std::string url;
        bool isError;
    };
    // The 404 is an ordinary answer with isError false, yet its text "no such thing" must not end
    // up in the destination file.
    const std::vector<Case> cases{
        {"server says not found", server.url("http", "/missing"), false},
        {"nobody listens", "http://127.0.0.1:1/x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the listings below hold nothing from an earlier
        // case.
        testing::ScratchDirectory directory;
        const HttpResponse fresh = download(c.url, directory / "new.png");
        EXPECT_EQ(fresh.isError, c.isError);
        EXPECT_TRUE(directory.entries().empty());

        // The temporary stream closes at the end of this statement, so the old content is on disk
        // before the download starts.
        std::ofstream(directory / "old.png") << "kept";
        download(c.url, directory / "old.png");
        std::ifstream in(directory / "old.png");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        EXPECT_EQ(directory.entries(), std::vector<std::string>{"old.png"});
    }
}

TEST_F(CurlHttpTest, DownloadIntoAMissingDirectoryFailsOnTheNextDrain) {
    // The parent directory does not exist. The download must report an error and must not create
    // the directory itself.
    const HttpResponse response = download(server.url("http", "/hello"), scratch / "nowhere" / "file.png");
    EXPECT_TRUE(response.isError);
    EXPECT_FALSE(std::filesystem::exists(scratch / "nowhere"));
}

TEST_F(CurlHttpTest, RefusesAServerWhoseCertificateNobodySigned) {
    const auto certificate = testing::writeSelfSignedCertificate(scratch.path());
    LocalServer<httplib::SSLServer> tls(certificate.certificateFile.c_str(), certificate.keyFile.c_str());
    // If the certificate or key had failed to load, the request would fail for another reason and
    // the test would prove nothing.
    ASSERT_TRUE(tls.server.is_valid());
    const HttpResponse response = fetch(requestFor("GET", tls.url("https", "/hello")));
    EXPECT_TRUE(response.isError);
    // Tells a rejected certificate apart from other failures, such as a refused connection.
    EXPECT_THAT(response.errorMessage, ::testing::HasSubstr("certificate"));
    EXPECT_EQ(response.body, "");
}

TEST_F(CurlHttpTest, DestroyingWithRequestsInFlightAnswersNothing) {
    // Declared outside the block so that it outlives the service; a late callback would write here
    // and be noticed.
    std::optional<HttpResponse> slot;
    {
        CurlHttp shortLived(queue, trace, "tester/2");
        HttpRequest request = requestFor("GET", server.url("http", "/slow"));
        shortLived.request(request, into(slot));
    }
    // The service was destroyed at the brace above while the slow route was still sleeping. An
    // answer left in the queue would run now and fill the slot.
    queue.drain();
    EXPECT_FALSE(slot.has_value());
}

} // namespace
} // namespace engine
