#include "engine/services/desktop/DesktopSocialSdk.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/PostAnswer.hpp"

#include <nlohmann/json.hpp>

namespace engine {

void DesktopSocialSdk::fail(SocialEventPhase phase, Handler handler)
{
    SocialEvent event;
    event.phase = phase;
    event.isError = true;
    event.errorMessage = notConfigured;
    event.response = nlohmann::json{{"error", {{"message", notConfigured}}}}.dump();
    postAnswer(mainQueue_, std::move(handler), std::move(event));
}

void DesktopSocialSdk::login(const std::string&, Handler handler, const std::vector<std::string>& permissions)
{
    traceline::socialLogin(permissions).printTo(trace_);
    handler_ = handler;
    fail(SocialEventPhase::LoginFailed, std::move(handler));
}

void DesktopSocialSdk::request(const std::string& path, const std::string& method, const Params&)
{
    traceline::socialRequest(method, path).printTo(trace_);
    fail(SocialEventPhase::Request, handler_);
}

void DesktopSocialSdk::showDialog(const std::string& name, const Params&)
{
    traceline::socialDialog(name).printTo(trace_);
    fail(SocialEventPhase::Dialog, handler_);
}

} // namespace engine
