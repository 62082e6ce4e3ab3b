#pragma once
// The phone's social-network SDK: login with permissions, graph requests and
// dialogs. Every answer arrives on the event thread as JSON text, never
// inside the call.
// Trace: `social login PERMISSIONS`, `social request METHOD PATH`, `social dialog NAME`.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class SocialEventPhase { Login, LoginFailed, LoginCancelled, LoggedOut, Request, Dialog };

struct SocialEvent {
    SocialEventPhase phase = SocialEventPhase::Login;
    bool isError = false;
    bool didComplete = false; // dialogs
    std::string response;     // JSON text of a request, or the dialog's result
    std::string errorMessage; // why a login or request failed, for the log
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    using Handler = std::function<void(const SocialEvent&)>;
    using Params = std::map<std::string, std::string>;
    // Later requests and dialogs answer to the handler of the login they follow.
    virtual void login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) = 0;
    virtual void request(const std::string& path, const std::string& method, const Params& params) = 0;
    virtual void showDialog(const std::string& name, const Params& params) = 0;
};

} // namespace engine
