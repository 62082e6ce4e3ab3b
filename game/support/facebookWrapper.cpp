#include "game/support/facebookWrapper.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/HttpService.hpp"
#include "game/support/format.hpp"

#include <cmath>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>

namespace vorpido {

const std::vector<std::string> FacebookWrapper::readPermissions = {"basic_info", "user_friends"};
const std::vector<std::string> FacebookWrapper::publishPermissions = {"publish_stream", "publish_actions"};

namespace {

using engine::SocialEvent;
using engine::SocialEventPhase;
using Json = nlohmann::json;

constexpr std::size_t kConsoleExcerpt = 200; // an answer can be megabytes long

const char* phaseName(SocialEventPhase phase) {
    switch (phase) {
    case SocialEventPhase::Login: return "login";
    case SocialEventPhase::LoginFailed: return "loginFailed";
    case SocialEventPhase::LoginCancelled: return "loginCancelled";
    case SocialEventPhase::LoggedOut: return "loggedOut";
    case SocialEventPhase::Request: return "request";
    case SocialEventPhase::Dialog: return "dialog";
    }
    // Reached only by a value outside the listed phases.
    return "?";
}

void printEvent(std::string_view operation, const SocialEvent& event) {
    std::cerr << "facebook " << operation << ' ' << phaseName(event.phase) << (event.isError ? " error" : "");
    // The error message takes precedence; the response is printed only when there is none.
    const std::string& detail = event.errorMessage.empty() ? event.response : event.errorMessage;
    // Cutting a view avoids copying a long answer, and `substr` accepts a text shorter than the
    // limit.
    if (!detail.empty()) std::cerr << ": " << std::string_view(detail).substr(0, kConsoleExcerpt);
    std::cerr << '\n';
}

bool isLoginFailure(SocialEventPhase phase) {
    // A logout counts as a failed login too, since no request can be expected to follow it.
    return phase == SocialEventPhase::LoginFailed || phase == SocialEventPhase::LoginCancelled ||
           phase == SocialEventPhase::LoggedOut;
}

// The double braces make an object with one member: `record("state", true)` is
// {"state":"success"}. The field is "status" in some operations and "state" in others, so callers
// depend on the exact name.
Json record(const char* field, bool success) { return Json{{field, success ? "success" : "failed"}}; }

// The success record with the answer's `data` list under `listName`, passed
// through `keep`; the failure record for an error, or for a text that is not
// a JSON object holding a list there (or one nested too deep).
Json listResult(const char* field, const char* listName, const SocialEvent& event, Json (*keep)(Json) = nullptr) {
    if (event.isError) return record(field, false);
    auto answer = engine::parseOutsideJson(event.response);
    if (!answer || !answer->is_object()) return record(field, false);
    const auto data = answer->find("data");
    if (data == answer->end() || !data->is_array()) return record(field, false);
    Json result = record(field, true);
    result[listName] = keep ? keep(std::move(*data)) : std::move(*data);
    return result;
}

Json friendsWithMobile(Json friends) {
    Json kept = Json::array();
    for (auto& person : friends) {
        // An entry that is no object gets `end()` and is skipped by the next test. An absent or
        // null "devices" drops the friend, while an empty list keeps them.
        const auto devices = person.is_object() ? person.find("devices") : person.end();
        if (devices != person.end() && !devices->is_null()) kept.push_back(std::move(person));
    }
    return kept;
}

// The identifiers whose element of a batch answer (one per request, in
// order) carries code 200: a batch answered as a whole can still fail some.
Json deletedIds(const std::vector<std::string>& ids, const std::string& answer) {
    Json deleted = Json::array();
    const auto elements = engine::parseOutsideJson(answer);
    if (!elements || !elements->is_array()) return deleted;
    for (std::size_t i = 0; i < ids.size() && i < elements->size(); ++i) {
        const Json& element = (*elements)[i];
        if (element.is_object() && element.value("code", Json()) == 200) deleted.push_back(ids[i]);
    }
    return deleted;
}

using Decode = std::function<Json(const SocialEvent&)>;

// Hands the decoded answer to `callback`, when there is one.
std::function<void(const SocialEvent&)> reporting(FacebookWrapper::Callback callback, Decode decode) {
    return [callback = std::move(callback), decode = std::move(decode)](const SocialEvent& event) {
        if (callback) callback(decode(event));
    };
}

// One operation: a login with `permissions`, then `send` makes the one
// request or dialog whose answer goes to `onAnswer`. `onLoginFailed`, when
// set, reports a login that did not succeed; otherwise it is only printed.
struct Operation {
    std::string name;
    std::vector<std::string> permissions;
    // Called on the first login event only.
    std::function<void(engine::SocialSdk&)> send;
    // Only an event of this phase that comes after `send` is taken as the answer.
    SocialEventPhase answerPhase = SocialEventPhase::Request;
    std::function<void(const SocialEvent&)> onAnswer{};
    std::function<void()> onLoginFailed{};
    // When set, the handler prints each event on entry, and the later branches leave out their own
    // print so that nothing appears twice.
    bool printsEveryEvent = false;
};

// Logs in and drives the operation from the events that follow. A login triggers `send`, and the
// first event of the answer phase after it goes to `onAnswer`. A failed login goes to
// `onLoginFailed` when that is set, and closes the operation, so a later answer is only printed.
void run(engine::SocialSdk& sdk, const std::string& appId, Operation operation) {
    struct Progress {
        bool sent = false;
        bool answered = false;
    };
    // The SDK may copy the handler; the progress is the operation's, not the copy's.
    auto progress = std::make_shared<Progress>();
    // Copied out first, because the next statement moves the operation into the handler and
    // `login` still needs the list.
    const std::vector<std::string> permissions = operation.permissions;
    auto handler = [&sdk, progress, operation = std::move(operation)](const SocialEvent& event) {
        if (operation.printsEveryEvent) printEvent(operation.name, event);
        if (event.phase == SocialEventPhase::Login) {
            // A repeated login event must not send the request again; a second feed post would be
            // the result.
            if (progress->sent) return;
            progress->sent = true;
            operation.send(sdk);
        } else if (isLoginFailure(event.phase)) {
            if (!operation.printsEveryEvent) printEvent(operation.name, event);
            // A logout that arrives after the answer must not turn a reported success into a
            // failure.
            if (progress->answered || !operation.onLoginFailed) return;
            progress->answered = true;
            operation.onLoginFailed();
        } else if (event.phase == operation.answerPhase && progress->sent && !progress->answered) {
            // Marked before the call, so an event raised from inside the callback cannot report a
            // second time.
            progress->answered = true;
            operation.onAnswer(event);
        } else if (!operation.printsEveryEvent) {
            printEvent(operation.name, event);
        }
    };
    sdk.login(appId, std::move(handler), permissions);
}

// Copies only the named parameters, so anything else the caller put in stays out of the request. A
// name that is absent is left out, not sent empty.
engine::SocialSdk::Params pick(const engine::SocialSdk::Params& from, std::initializer_list<const char*> names) {
    engine::SocialSdk::Params picked;
    for (const char* name : names) {
        const auto value = from.find(name);
        if (value != from.end()) picked.emplace(name, value->second);
    }
    return picked;
}

// Every digit of a whole score (graph scores are integers), decimals otherwise.
std::string scoreText(double score) {
    // Infinity equals its own truncation, so without the `isfinite` test it would be taken for a
    // whole number. A score of 1500.0 goes to `getFlatNum`, 2.5 to `numberText`.
    return std::isfinite(score) && std::trunc(score) == score ? format::getFlatNum(score) : format::numberText(score);
}

} // namespace

engine::SocialSdk& FacebookWrapper::sdk() { return *runtime_.services().social; }

void FacebookWrapper::postToFeed(const Params& params, const Callback& callback) {
    const Params post = pick(params, {"caption", "link", "description", "message", "name", "picture"});
    run(sdk(), facebookAppId_,
        {.name = "postToFeed",
         .permissions = publishPermissions,
         .send = [post](engine::SocialSdk& sdk) { sdk.request("me/feed", "POST", post); },
         .onAnswer = reporting(callback, [](const SocialEvent& event) { return record("status", !event.isError); }),
         .onLoginFailed =
             [callback] {
                 if (callback) callback(record("status", false));
             }});
}

void FacebookWrapper::fetchAllFriendsWithMobile(Callback callback) {
    run(sdk(), facebookAppId_,
        {.name = "fetchAllFriendsWithMobile",
         .permissions = readPermissions,
         .send =
             [](engine::SocialSdk& sdk) {
                 sdk.request("me/friends", "GET",
                             {{"fields", "name,birthday,first_name,last_name,devices"}, {"limit", "5000"}});
             },
         .onAnswer = reporting(std::move(callback), [](const SocialEvent& event) {
             return listResult("status", "list", event, friendsWithMobile);
         })});
}

void FacebookWrapper::getAllAppRequests(Callback callback, std::function<void()> whenOver) {
    const auto over = [whenOver = std::move(whenOver)] {
        if (whenOver) whenOver();
    };
    run(sdk(), facebookAppId_,
        {.name = "getAllAppRequests",
         .permissions = readPermissions,
         .send = [](engine::SocialSdk& sdk) { sdk.request("me/apprequests", "GET", {}); },
         .onAnswer =
             [report = reporting(std::move(callback),
                                 [](const SocialEvent& event) { return listResult("state", "response", event); }),
              over](const SocialEvent& event) {
                 report(event);
                 over();
             },
         .onLoginFailed = over});
}

void FacebookWrapper::deleteRequests(const std::vector<std::string>& ids, Callback callback) {
    Json batch = Json::array();
    // Escaped, so an identifier can only ever name one object.
    for (const auto& id : ids)
        batch.push_back({{"method", "DELETE"}, {"relative_url", engine::HttpService::escape(id)}});
    run(sdk(), facebookAppId_,
        {.name = "deleteRequests",
         .permissions = readPermissions,
         .send =
             [text = batch.dump()](engine::SocialSdk& sdk) {
                 sdk.request("", "POST", {{"batch", text}});
             },
         .onAnswer = reporting(std::move(callback), [ids](const SocialEvent& event) {
             Json result = record("state", !event.isError);
             if (event.isError) return result;
             result["target"] = ids;
             result["deleted"] = deletedIds(ids, event.response);
             return result;
         })});
}

void FacebookWrapper::inviteFriendsByDialog(const Params& params, DialogCallback callback) {
    const Params dialog = pick(params, {"to", "method", "message"});
    run(sdk(), facebookAppId_,
        {.name = "inviteFriendsByDialog",
         .permissions = readPermissions,
         .send = [dialog](engine::SocialSdk& sdk) { sdk.showDialog("apprequests", dialog); },
         .answerPhase = SocialEventPhase::Dialog,
         .onAnswer =
             [callback = std::move(callback)](const SocialEvent& event) {
                 if (callback) callback(event);
             }});
}

void FacebookWrapper::updateScore(double score, Callback callback) {
    run(sdk(), facebookAppId_,
        {.name = "updateScore",
         .permissions = publishPermissions,
         .send =
             [text = scoreText(score)](engine::SocialSdk& sdk) {
                 sdk.request("me/scores", "POST", {{"score", text}});
             },
         .onAnswer =
             reporting(std::move(callback), [](const SocialEvent& event) { return record("state", !event.isError); }),
         .printsEveryEvent = true});
}

void FacebookWrapper::getScores(Callback callback) {
    run(sdk(), facebookAppId_,
        {.name = "getScores",
         .permissions = publishPermissions,
         .send = [path = facebookAppId_ + "/scores"](engine::SocialSdk& sdk) { sdk.request(path, "GET", {}); },
         .onAnswer = reporting(std::move(callback),
                               [](const SocialEvent& event) { return listResult("state", "list", event); })});
}

// Gives an empty text when no graph endpoint is configured. Otherwise user "12" and size 100 ask
// for "12/picture?width=100&height=100", a square picture. The id is escaped so that a '/' or '?'
// in it cannot change the path or the query.
std::string FacebookWrapper::getImageLink(const std::string& userId, int size) const {
    const auto& graph = runtime_.services().endpoints.graph;
    if (!graph) return {};
    const std::string pixels = std::to_string(size);
    return graph->url(engine::HttpService::escape(userId) + "/picture?width=" + pixels + "&height=" + pixels);
}

} // namespace vorpido
