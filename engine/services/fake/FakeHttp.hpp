#pragma once
#include "engine/services/HttpService.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

#include <vector>

namespace engine::fake {

// Answers every request with status 200 and an empty body unless told
// otherwise. A download that is answered with a 2xx status writes the
// answer's body to the destination, as the real client would.
class FakeHttp : public HttpService, public CallLog {
public:
    FakeHttp();
    Replies<HttpResponse> replies;
    std::vector<HttpRequest> requests; // what was asked, with headers and bodies

    void request(const HttpRequest& request, Callback callback) override;
    void download(const HttpRequest& request, const std::filesystem::path& destination, Callback callback) override;
};

} // namespace engine::fake
