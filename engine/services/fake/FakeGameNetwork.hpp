/*
 * Joins the game network interface to a call log and a source of replies, so a test can prepare
 * answers, run its code and then read what was called.
 */
#pragma once
#include "engine/services/GameNetworkService.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

namespace engine::fake {

// Answers every call with success and no data unless told otherwise.
class FakeGameNetwork : public GameNetworkService, public CallLog {
public:
    FakeGameNetwork();
    // Prepare an answer before the call it is meant for: it is chosen when the call is made, even
    // if delivery is held back.
    Replies<GameNetworkAnswer> replies;

    void init(const std::string& provider, Callback callback) override;
    void login(bool userInitiated, Callback callback) override;
    void requestLocalPlayer(Callback callback) override;
    void setHighScore(const std::string& category, double value, Callback callback) override;
    void loadScores(const std::string& category, const std::string& playerScope, const std::string& timeScope,
                    bool playerCentered, Callback callback) override;
    void show(const std::string& name) override;
};

} // namespace engine::fake
