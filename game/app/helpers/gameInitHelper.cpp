#include "game/app/helpers/gameInitHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "game/app/Game.hpp"
#include "game/app/controllers/gameController.hpp"
#include "game/app/helpers/desktopKeys.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/rating.hpp"
#include "game/app/helpers/twitterHelper.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/paidRequestModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/Logger.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/gnHelper.hpp"

#include <exception>

namespace vorpido {
namespace {

// A draw of this or more from 1 to 100 shows the second network at launch.
constexpr int kSecondNetworkDraw = 50;

} // namespace

GameInitHelper::GameInitHelper(Game& game) : game_(game) {}

void GameInitHelper::init() {
    step("adHelper", [this] { game_.adHelper().init(); });
    if (!game_.device().simulator) step("usageAnalytics", [this] { startUsageAnalytics(); });
    step("I18n", [this] {
        const std::string& variant = game_.keys().GAME;
        game_.i18n().setTranslationFile("app/assets/" + variant + "/i18n/translations");
        game_.i18n().setLanguage(variant.find("jp") != std::string::npos ? "ja" : "en");
    });
    step("dbModel", [this] { game_.dbModel().init("data.db"); });
    step("objectModel", [this] { game_.objectModel().init(); });
    step("itemModel", [this] { game_.itemModel().init(); });
    step("settingsModel", [this] { game_.settingsModel().init(); });
    step("statisticModel", [this] { game_.statisticModel().init(); });
    step("friendModel", [this] { game_.friendModel().init(); });
    step("adModel", [this] { game_.adModel().init(); });
    step("paidRequestModel", [this] { game_.paidRequestModel().init(); });
    step("gnHelper", [this] { game_.gnHelper().init(); });
    step("facebookHelper", [this] { game_.facebookHelper().init(); });
    // twitterHelper is built with the game and has nothing to start.
    step("rating", [this] { game_.rating().init(); });
    if (!game_.device().simulator) step("gameAnalytics", [this] { startGameAnalytics(); });
    step("backKey", [this] {
        // The platform's default for the back key would leave the game.
        backKeyListener_ =
            game_.runtime.addKeyListener([](const engine::KeyEvent& key) { return key.keyName == "back"; });
    });
    step("lifecycle", [this] {
        systemListener_ =
            game_.runtime.addSystemListener([this](const engine::SystemEvent& event) { return onSystemEvent(event); });
    });
    step("desktopKeys", [this] { game_.desktopKeys().init(); });
    // The game owns its one scene; the scene manager only shows it.
    step("gameController", [this] { game_.runtime.scenes().gotoScene(game_.gameController()); });
    // What the start and its start event write, the whole save on a first
    // launch, reaches the file in one transaction once the launch is over: at
    // the first frame, or before the first answer that arrives without one.
    game_.runtime.mainQueue().post([alive = std::weak_ptr(alive_), &db = game_.dbModel()] {
        if (!alive.expired()) db.finishStart();
    });
}

// A step that throws leaves its module half started: rather than let it save
// what it failed to load, the run keeps the saved game as it is.
void GameInitHelper::step(const std::string& name, const std::function<void()>& run) {
    game_.logger().debug("start-up " + name);
    try {
        run();
    } catch (const std::exception& error) {
        game_.dbModel().keepAsItIs(name + " could not start (" + error.what() + ")");
    }
}

void GameInitHelper::startUsageAnalytics() {
    const auto usageKey = game_.keys().FLURRY.find(game_.runtime.device().platformName);
    if (usageKey != game_.keys().FLURRY.end()) game_.runtime.services().analytics->startUsage(usageKey->second);
}

// A game-analytics key without its secret leaves the service unconfigured.
void GameInitHelper::startGameAnalytics() {
    const auto entry = game_.keys().GAMEANALYTICS.find(game_.device().platformName);
    if (entry == game_.keys().GAMEANALYTICS.end() || entry->second.SECRETKEY.empty()) return;
    game_.runtime.services().analytics->startGame(entry->second.GAMEKEY, entry->second.SECRETKEY,
                                                  game_.runtime.device().appVersion);
}

bool GameInitHelper::onSystemEvent(const engine::SystemEvent& event) {
    switch (event.type) {
    case engine::SystemEventType::ApplicationStart: onStart(); break;
    case engine::SystemEventType::ApplicationSuspend:
        lastSuspendTime_ = game_.runtime.scheduler().calendarSeconds();
        break;
    case engine::SystemEventType::ApplicationResume: onResume(); break;
    case engine::SystemEventType::ApplicationExit: break;
    }
    return false;
}

void GameInitHelper::onStart() {
    game_.adHelper().showFullscreenAd(launchAdNetwork());
    game_.settingsModel().increaseRunCount();
}

std::string GameInitHelper::launchAdNetwork() {
    if (game_.device().android) return "chartboost";
    return game_.runtime.random().range(1, 100) >= kSecondNetworkDraw ? "revmob" : "chartboost";
}

// Only a long suspend counts: a glance at another app shows nothing.
void GameInitHelper::onResume() {
    const int64_t away = game_.runtime.scheduler().calendarSeconds() - lastSuspendTime_;
    if (away <= game_.settings().levelDesign.validSuspendTime) return;
    game_.settingsModel().increaseRunCount();
    askByRunCount();
    game_.adHelper().showFullscreenAd("chartboost");
}

// The prompts take turns by the run count, across launches too.
void GameInitHelper::askByRunCount() {
    const int turn = ((game_.settingsModel().getRunCount() % 3) + 3) % 3; // an edited count may be negative
    if (turn == 0) {
        game_.rating().askToRate2();
        game_.rating().askToRate();
    } else if (turn == 1) {
        game_.facebookHelper().askForLike();
    } else {
        game_.twitterHelper().askToTweet();
    }
}

} // namespace vorpido
