#include "engine/services/fake/FakeMicroblog.hpp"

namespace engine::fake {

namespace {

MicroblogAnswer defaultAnswer(const std::string& call)
{
    return {false, call.starts_with("microblog authorise") ? "authorised" : "posted", "{}"};
}

} // namespace

FakeMicroblog::FakeMicroblog() : replies(defaultAnswer) {}

void FakeMicroblog::configure(const std::string& key, const std::string& secret)
{
    consumerKey = key;
    consumerSecret = secret;
    record(traceline::microblogConfigure());
}

void FakeMicroblog::authorise(Callback callback)
{
    replies.reply(record(traceline::microblogAuthorise()), [this, callback = std::move(callback)](const MicroblogAnswer& answer) {
        if (answer.phase == "authorised" && !answer.isError)
            authorised = true;
        if (callback)
            callback(answer);
    });
}

void FakeMicroblog::postStatus(const std::string& text, Callback callback)
{
    replies.reply(record(traceline::microblogPost(text)), std::move(callback));
}

} // namespace engine::fake
