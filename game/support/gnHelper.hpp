#pragma once
// The platform's game network: sign-in at start, score submission, score
// loading and the network's own screens.
#include "engine/core/Subscription.hpp"
#include "engine/services/GameNetworkService.hpp"

#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

class Device;
struct Keys;
struct Ui;

class GnHelper {
public:
    using Listener = engine::GameNetworkService::Callback;

    GnHelper(engine::Runtime& runtime, const Keys& keys, const Device& device, const Ui& ui);

    // Signs in when the application starts, by the platform the device reports.
    void init();
    bool isLoggedIn() const { return loggedIn_; }

    // Does nothing in the simulator.
    void setHighScore(const std::string& category, double value, Listener listener = {});
    void loadScores(const std::string& category, const std::string& playerScope, const std::string& timeScope,
                    bool playerCentered, Listener listener);
    void login(Listener listener);
    void show(const std::string& name);

private:
    void nameBoards();
    void initialiseNetwork();
    engine::GameNetworkService& network();

    engine::Runtime& runtime_;
    const Keys& keys_;
    const Device& device_;
    const Ui& ui_;
    bool loggedIn_ = false;
    engine::Subscription startListener_;
};

} // namespace vorpido
