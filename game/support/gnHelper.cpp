#include "game/support/gnHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/desktop/DesktopGameNetwork.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"

#include <iostream>

namespace vorpido {
namespace {

void ignoreAnswer(const engine::GameNetworkAnswer&) {}

GnHelper::Listener orIgnore(GnHelper::Listener listener) {
    return listener ? std::move(listener) : GnHelper::Listener(ignoreAnswer);
}

} // namespace

GnHelper::GnHelper(engine::Runtime& runtime, const Keys& keys, const Device& device, const Ui& ui)
    : runtime_(runtime), keys_(keys), device_(device), ui_(ui) {}

engine::GameNetworkService& GnHelper::network() { return *runtime_.services().gameNetwork; }

void GnHelper::init() {
    nameBoards();
    startListener_ = runtime_.addSystemListener([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEventType::ApplicationStart) initialiseNetwork();
        return false;
    });
}

// The desktop stand-in draws its own leaderboard screen and needs our titles.
void GnHelper::nameBoards() {
    auto* desktop = dynamic_cast<engine::DesktopGameNetwork*>(&network());
    const auto boards = keys_.GAMENETWORK.find(device_.platformName);
    if (!desktop || boards == keys_.GAMENETWORK.end()) return;
    const auto& ui = ui_;
    const auto& ids = boards->second.LEADERBOARD;
    desktop->setBoardTitle(ids.MOSTCOIN, "Most " + ui.pluralObjectName);
    desktop->setBoardTitle(ids.HIGHESTCPS, "Highest " + ui.opsText + " x10");
    desktop->setBoardTitle(ids.TOTALCOIN, "Total " + ui.pluralObjectName);
}

// By the platform's own name: the simulator stand-in of Device does not count here.
void GnHelper::initialiseNetwork() {
    const std::string& platform = runtime_.device().platformName;
    if (platform == "Android") {
        network().init("google", [this](const engine::GameNetworkAnswer& answer) {
            loggedIn_ = !answer.isError;
            if (answer.isError) {
                runtime_.alerts().show("Failed!", answer.errorMessage, {"OK"});
                return;
            }
            network().login(false,
                            [this](const engine::GameNetworkAnswer&) { network().requestLocalPlayer(ignoreAnswer); });
        });
    } else if (platform == "iPhone OS") {
        network().init("gamecenter",
                       [](const engine::GameNetworkAnswer&) { std::clog << "success initialize game center\n"; });
    }
}

void GnHelper::setHighScore(const std::string& category, double value, Listener listener) {
    if (device_.simulator) return;
    network().setHighScore(category, value, orIgnore(std::move(listener)));
}

void GnHelper::loadScores(const std::string& category, const std::string& playerScope, const std::string& timeScope,
                          bool playerCentered, Listener listener) {
    network().loadScores(category, playerScope, timeScope, playerCentered, orIgnore(std::move(listener)));
}

void GnHelper::login(Listener listener) { network().login(true, orIgnore(std::move(listener))); }

void GnHelper::show(const std::string& name) { network().show(name); }

} // namespace vorpido
