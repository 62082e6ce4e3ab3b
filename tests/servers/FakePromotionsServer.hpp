#pragma once
// The promotions web service as our tests see it: one GET of
// /api/partner/v1/promotions/text that answers as the test says, and the
// promoted app's icon at iconPath.
#include "LocalServer.hpp"

namespace testservers {

class FakePromotionsServer {
public:
    static constexpr const char* path = "/api/partner/v1/promotions/text";
    static constexpr const char* iconPath = "/icons/promotion.png";

    FakePromotionsServer();

    std::string base() const { return server_.url(); }
    int connections() const { return server_.connections(); }
    // The answer to every promotions request (by default 200 with "{}").
    void answer(CannedReply reply);
    // The answer to every icon request (by default 404).
    void icon(CannedReply reply);
    std::vector<RecordedRequest> requests() const { return requests_.all(); }

private:
    void set(CannedReply FakePromotionsServer::*slot, CannedReply reply);

    mutable std::mutex mutex_;
    CannedReply reply_;
    CannedReply icon_{404, "", "text/plain"};
    RecordedRequests requests_;
    LocalServer server_; // last: stops before the rest goes
};

} // namespace testservers
