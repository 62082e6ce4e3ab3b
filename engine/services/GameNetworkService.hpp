#pragma once
// The platform's game network (leaderboards). Trace: `score CATEGORY VALUE`,
// `gamenetwork init PROVIDER`, `gamenetwork login`, `gamenetwork show NAME`.
#include <functional>
#include <string>

namespace engine {

struct GameNetworkAnswer {
    bool isError = false;
    std::string errorMessage;
    std::string data; // JSON text of whatever the network answered
};

class GameNetworkService {
public:
    virtual ~GameNetworkService() = default;
    using Callback = std::function<void(const GameNetworkAnswer&)>;
    virtual void init(const std::string& provider, Callback callback) = 0;
    virtual void login(bool userInitiated, Callback callback) = 0;
    virtual void requestLocalPlayer(Callback callback) = 0;
    virtual void setHighScore(const std::string& category, double value, Callback callback) = 0;
    virtual void loadScores(const std::string& category, const std::string& playerScope, const std::string& timeScope,
                            bool playerCentered, Callback callback) = 0;
    virtual void show(const std::string& name) = 0;
};

} // namespace engine
