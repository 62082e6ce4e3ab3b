#pragma once
// The promotions web service as our tests see it: one GET of
// /api/partner/v1/promotions/text that answers as the test says.
#include "LocalServer.hpp"

namespace testservers {

class FakePromotionsServer {
public:
    static constexpr const char* path = "/api/partner/v1/promotions/text";

    FakePromotionsServer();

    std::string base() const { return server_.url(); }
    int connections() const { return server_.connections(); }
    // The answer to every promotions request (by default 200 with "{}").
    void answer(CannedReply reply);
    std::vector<RecordedRequest> requests() const { return requests_.all(); }

private:
    mutable std::mutex mutex_;
    CannedReply reply_;
    RecordedRequests requests_;
    LocalServer server_; // last: stops before the rest goes
};

} // namespace testservers
