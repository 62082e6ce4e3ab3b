#include "game/app/helpers/gameInitHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"
#include "game/app/controllers/gameController.hpp"
#include "game/app/helpers/desktopKeys.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/rating.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/gnHelper.hpp"

namespace vorpido {

GameInitHelper::GameInitHelper(Game& game) : game_(game) {}

void GameInitHelper::init() {
    game_.adHelper().init();
    const Keys& keys = game_.keys;
    if (!game_.device().simulator) {
        const auto usageKey = keys.FLURRY.find(game_.runtime.device().platformName);
        if (usageKey != keys.FLURRY.end()) game_.runtime.services().analytics->startUsage(usageKey->second);
    }
    game_.i18n().setTranslationFile("app/assets/" + keys.GAME + "/i18n/translations");
    game_.i18n().setLanguage(keys.GAME.find("jp") != std::string::npos ? "ja" : "en");
    game_.dbModel().init("data.db");
    game_.objectModel().init();
    game_.itemModel().init();
    game_.settingsModel().init();
    game_.statisticModel().init();
    game_.friendModel().init();
    game_.adModel().init();
    game_.gnHelper().init();
    game_.facebookHelper().init();
    game_.rating().init();
    startAnalytics();

    // The platform's default for the back key would leave the game.
    backKeyListener_ = game_.runtime.addKeyListener([](const engine::KeyEvent& key) { return key.keyName == "back"; });
    systemListener_ =
        game_.runtime.addSystemListener([this](const engine::SystemEvent& event) { return onSystemEvent(event); });
    game_.desktopKeys().init();
    // The game owns its one scene; the scene manager only shows it.
    game_.runtime.scenes().gotoScene(game_.gameController());
}

// A game-analytics key without its secret leaves the service unconfigured.
void GameInitHelper::startAnalytics() {
    if (game_.device().simulator) return;
    const auto entry = game_.keys.GAMEANALYTICS.find(game_.device().platformName);
    if (entry == game_.keys.GAMEANALYTICS.end() || entry->second.SECRETKEY.empty()) return;
    game_.runtime.services().analytics->startGame(entry->second.GAMEKEY, entry->second.SECRETKEY,
                                                   game_.runtime.device().appVersion);
}

bool GameInitHelper::onSystemEvent(const engine::SystemEvent& event) {
    switch (event.type) {
    case engine::SystemEventType::ApplicationStart: game_.settingsModel().increaseRunCount(); break;
    case engine::SystemEventType::ApplicationSuspend:
        lastSuspendTime_ = game_.runtime.scheduler().calendarSeconds();
        break;
    case engine::SystemEventType::ApplicationResume: onResume(); break;
    case engine::SystemEventType::ApplicationExit: break;
    }
    return false;
}

void GameInitHelper::onResume() {
    const int64_t away = game_.runtime.scheduler().calendarSeconds() - lastSuspendTime_;
    if (away > game_.settings.levelDesign.validSuspendTime) game_.settingsModel().increaseRunCount();
}

} // namespace vorpido
