#pragma once
// The social-network SDK's desktop stand-in: no social network is reachable,
// so every login fails with a message saying so; requests and dialogs fail
// too. Calls are traced as on a phone.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/SocialSdk.hpp"

namespace engine {

class DesktopSocialSdk : public SocialSdk {
public:
    static constexpr const char* notConfigured = "social network not configured";

    DesktopSocialSdk(MainQueue& mainQueue, Trace& trace) : mainQueue_(mainQueue), trace_(trace) {}

    void login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) override;
    void request(const std::string& path, const std::string& method, const Params& params) override;
    void showDialog(const std::string& name, const Params& params) override;

private:
    void fail(SocialEventPhase phase, Handler handler);

    MainQueue& mainQueue_;
    Trace& trace_;
    Handler handler_;
};

} // namespace engine
