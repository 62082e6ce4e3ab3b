#pragma once
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

namespace engine::fake {

// Authorisation succeeds and posts are answered "posted" unless told
// otherwise; an "authorised" answer makes the client authorised.
class FakeMicroblog : public MicroblogClient, public CallLog {
public:
    FakeMicroblog();
    Replies<MicroblogAnswer> replies;
    std::string consumerKey, consumerSecret;
    bool authorised = false;

    void configure(const std::string& key, const std::string& secret) override;
    bool isAuthorised() const override { return authorised; }
    void authorise(Callback callback) override;
    void postStatus(const std::string& text, Callback callback) override;
};

} // namespace engine::fake
