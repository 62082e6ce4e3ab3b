/*
 * Stores credentials and requests, logs each call and turns the chosen answer into at most one of
 * the request's handlers.
 */
#include "engine/services/fake/FakeMicroblog.hpp"

namespace engine::fake {

FakeMicroblog::FakeMicroblog() : replies([](const std::string&) { return Answer{}; }) {}

void FakeMicroblog::init(const std::string& key, const std::string& secret) {
    consumerKey = key;
    consumerSecret = secret;
    record(traceline::microblogInit());
}

void FakeMicroblog::send(const MicroblogRequest& request, MicroblogHandlers handlers) {
    requests.push_back(request);
    // The reference points into calls and may dangle once another call is recorded; reply() reads
    // it before it runs the callback.
    const std::string& call = record(traceline::microblogSend(request.name, request.method, request.path));
    // The name is copied because a held answer may arrive after the request is gone.
    replies.reply(call, [name = request.name, handlers = std::move(handlers)](const Answer& answer) {
        switch (answer.outcome) {
        case Outcome::Success:
            if (handlers.onSuccess) handlers.onSuccess({name, "player", answer.answer});
            break;
        case Outcome::Failure:
            if (handlers.onFailure) handlers.onFailure();
            break;
        case Outcome::Cancel:
            if (handlers.onCancel) handlers.onCancel();
            break;
        // Calls no handler, so a test can play a request that never gets an answer.
        case Outcome::Silent: break;
        }
    });
}

} // namespace engine::fake
