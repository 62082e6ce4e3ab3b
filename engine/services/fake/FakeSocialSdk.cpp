/*
 * Logs logins, requests and dialogs, and answers each with an event from replies. Only login() is
 * given a handler, so a request or dialog made before the first login is logged but reaches no
 * one.
 */
#include "engine/services/fake/FakeSocialSdk.hpp"

namespace engine::fake {

namespace {

// Chooses by the start of the trace line; whatever is neither request nor dialog is answered as a
// login.
SocialEvent defaultAnswer(const std::string& call) {
    if (call.starts_with("social request")) return {SocialEventPhase::Request, false, false, "{}", {}};
    if (call.starts_with("social dialog")) return {SocialEventPhase::Dialog, false, true, "{}", {}};
    return {SocialEventPhase::Login, false, false, {}, {}};
}

} // namespace

FakeSocialSdk::FakeSocialSdk() : replies(defaultAnswer) {}

void FakeSocialSdk::login(const std::string& appId, Handler handler, const std::vector<std::string>& permissions) {
    appIds.push_back(appId);
    // Stored before the reply, so a handler that sends a request from within the login event gets
    // that answer too.
    handler_ = handler;
    replies.reply(record(traceline::socialLogin(permissions)), std::move(handler));
}

void FakeSocialSdk::request(const std::string& path, const std::string& method, const Params& params) {
    requests.push_back({path, method, params});
    // The reply gets its own copy, so an answer held across a new login still goes to the earlier
    // handler.
    replies.reply(record(traceline::socialRequest(method, path)), handler_);
}

void FakeSocialSdk::showDialog(const std::string& name, const Params& params) {
    dialogs.push_back({name, {}, params});
    replies.reply(record(traceline::socialDialog(name)), handler_);
}

} // namespace engine::fake
