#pragma once
// The running game: one instance of every module, built in start-up order,
// each a member named after its module. Modules keep a Game& and reach one
// another through it; a test builds a fresh Game for each case.
#include "engine/runtime/Runtime.hpp"
#include "game/app/components/more.hpp"
#include "game/app/components/targetBar.hpp"
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/components/wave.hpp"
#include "game/app/controllers/gameController.hpp"
#include "game/app/helpers/desktopKeys.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/helpers/premiumHelper.hpp"
#include "game/app/helpers/rating.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/app/views/gameView.hpp"
#include "game/config/Variant.hpp"
#include "game/config/keys.hpp"
#include "game/config/secrets.hpp"
#include "game/config/settings.hpp"
#include "game/support/Audio.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "game/support/Logger.hpp"
#include "game/support/MemoryCheck.hpp"
#include "game/support/NetworkImage.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/Utility.hpp"
#include "game/support/facebookWrapper.hpp"
#include "game/support/gnHelper.hpp"
#include "game/support/maskHelper.hpp"

#include <string>

namespace vorpido {

class Game {
public:
    // The shipped variant of that name, with the user's secrets.
    explicit Game(engine::Runtime& runtime, std::string variant = VORPIDO_GAME);
    // Any variant (tests bring their own) with the given secrets.
    Game(engine::Runtime& runtime, const Variant& variantModules, const Secrets& secrets);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    engine::Runtime& runtime;
    const std::string variant;

    // Configuration, read-only.
    const Variant& variantModules;
    const Keys keys;
    const Settings settings;

    // Modules, in start-up order.
    Logger logger;
    Device device;
    I18n i18n;
    Audio audio;
    Utility utility;
    MemoryCheck memoryCheck;
    GnHelper gnHelper;
    OutlineText outlineText;
    NetworkImage networkImage;
    MaskHelper maskHelper;
    FacebookWrapper facebookWrapper;
    // Models.
    DbModel dbModel;
    ObjectModel objectModel;
    ItemModel itemModel;
    SettingsModel settingsModel;
    StatisticModel statisticModel;
    FriendModel friendModel;
    AdModel adModel;
    // Helpers.
    Rating rating;
    PremiumHelper premiumHelper;
    FacebookHelper facebookHelper;
    DesktopKeys desktopKeys;
    GameInitHelper gameInitHelper;
    // Components.
    More more;
    TargetBar targetBar;
    TimerMultiplierBar timerMultiplierBar;
    Wave wave;
    // Views.
    GameView gameView;
    // Controllers.
    GameController gameController;
};

} // namespace vorpido
