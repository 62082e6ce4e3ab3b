#pragma once
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

#include <vector>

namespace engine::fake {

// Every request succeeds for the screen name "player" with the answer {}
// unless told otherwise. Keeps the credentials and requests it was given.
class FakeMicroblog : public MicroblogClient, public CallLog {
public:
    enum class Outcome { Success, Failure, Cancel, Silent };
    struct Answer {
        Outcome outcome = Outcome::Success;
        nlohmann::json answer = nlohmann::json::object();
    };

    FakeMicroblog();
    Replies<Answer> replies;
    std::string consumerKey, consumerSecret;
    std::vector<MicroblogRequest> requests;

    void init(const std::string& key, const std::string& secret) override;
    void send(const MicroblogRequest& request, MicroblogHandlers handlers) override;
};

} // namespace engine::fake
