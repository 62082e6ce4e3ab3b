#pragma once
#include "engine/services/SocialSdk.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

#include <vector>

namespace engine::fake {

// Logins succeed, requests answer "{}" and dialogs complete, unless told
// otherwise. Requests and dialogs answer to the latest login's handler.
class FakeSocialSdk : public SocialSdk, public CallLog {
public:
    struct Call {
        std::string name;   // graph path or dialog name
        std::string method; // empty for dialogs
        Params params;
    };

    FakeSocialSdk();
    Replies<SocialEvent> replies;
    std::vector<std::string> appIds; // given to each login
    std::vector<Call> requests, dialogs;

    void login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) override;
    void request(const std::string& path, const std::string& method, const Params& params) override;
    void showDialog(const std::string& name, const Params& params) override;

private:
    Handler handler_;
};

} // namespace engine::fake
