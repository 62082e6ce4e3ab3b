#pragma once
// HttpService over libcurl, loaded with the first request. One worker thread,
// started then, runs every transfer; answers are posted to the main queue, so
// callbacks run on the event thread. Peer and host verification stay on, and
// only http and https are spoken.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/HttpService.hpp"

#include <memory>
#include <string>

namespace engine {

class CurlHttp : public HttpService {
public:
    static constexpr double minTimeoutSeconds = 0.1;
    static constexpr double maxTimeoutSeconds = 60;

    // `userAgent` names the application to the servers.
    CurlHttp(MainQueue& mainQueue, Trace& trace, std::string userAgent);
    ~CurlHttp() override; // drops unfinished transfers without answering them

    void request(const HttpRequest& request, Callback callback) override;
    void download(const HttpRequest& request, const std::filesystem::path& destination, Callback callback) override;

private:
    struct Worker;
    // False, with an answer posted to `callback`, when libcurl cannot be loaded.
    bool canTransfer(Callback& callback);

    std::unique_ptr<Worker> worker_;
    MainQueue& mainQueue_;
    Trace& trace_;
    std::string userAgent_;
};

} // namespace engine
