#include "game/app/Game.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/components/more.hpp"
#include "game/app/components/more/adList.hpp"
#include "game/app/components/more/invite.hpp"
#include "game/app/components/more/statistic.hpp"
#include "game/app/components/targetBar.hpp"
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/components/wave.hpp"
#include "game/app/controllers/gameController.hpp"
#include "game/app/helpers/desktopKeys.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/helpers/premiumHelper.hpp"
#include "game/app/helpers/rating.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/helpers/twitterHelper.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/leaderboard.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/paidRequestModel.hpp"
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
#include "game/support/adHelper.hpp"
#include "game/support/chartboostHelper.hpp"
#include "game/support/facebookWrapper.hpp"
#include "game/support/gnHelper.hpp"
#include "game/support/maskHelper.hpp"

namespace vorpido {

Game::Game(engine::Runtime& runtime, const std::string& variant)
    : Game(runtime, findVariant(variant), loadSecrets(userSecretSources())) {}

Game::Game(engine::Runtime& runtime, const Variant& variantModules, const Secrets& secrets)
    : runtime(runtime),
      variant(variantModules.GAME),
      variantModules_(variantModules),
      keys_(std::make_unique<const Keys>(buildKeys(variantModules, secrets))),
      settings_(std::make_unique<const Settings>(buildSettings(variantModules))) {
    // Each module is built after the ones it is handed.
    logger_ = std::make_unique<Logger>(runtime);
    device_ = std::make_unique<Device>(runtime);
    i18n_ = std::make_unique<I18n>(variantModules, runtime.device().language);
    audio_ = std::make_unique<Audio>(runtime);
    utility_ = std::make_unique<Utility>(runtime.random());
    memoryCheck_ = std::make_unique<MemoryCheck>(runtime.scheduler());
    gnHelper_ = std::make_unique<GnHelper>(runtime, keys(), *device_, settings().ui);
    outlineText_ = std::make_unique<OutlineText>(runtime, settings().ui);
    networkImage_ = std::make_unique<NetworkImage>(runtime);
    maskHelper_ = std::make_unique<MaskHelper>(runtime);

    facebookWrapper_ = std::make_unique<FacebookWrapper>(runtime);
    chartboostHelper_ =
        std::make_unique<ChartboostHelper>(*runtime.services().ads, *logger_, runtime.device().appVersion);
    adHelper_ = std::make_unique<AdHelper>(runtime, keys(), *device_, *chartboostHelper_, *logger_, variant);

    dbModel_ = std::make_unique<DbModel>(runtime);
    settingsModel_ = std::make_unique<SettingsModel>(*dbModel_, runtime.scheduler(), settings().levelDesign);
    statisticModel_ =
        std::make_unique<StatisticModel>(*dbModel_, *gnHelper_, *i18n_, runtime.scheduler(), settings().ui,
                                         leaderboard::id(keys(), device_->platformName, &Keys::Leaderboard::TOTALCOIN));
    // The ledger and the catalogue read each other's figures, and the catalogue
    // tells the social helper built later: those links are callbacks.
    objectModel_ = std::make_unique<ObjectModel>(
        *dbModel_, runtime.scheduler(), *statisticModel_, *gnHelper_, settings().levelDesign,
        leaderboard::id(keys(), device_->platformName, &Keys::Leaderboard::MOSTCOIN),
        [this] { return itemModel_->getOpsEffect(); });
    itemModel_ = std::make_unique<ItemModel>(
        *dbModel_, *objectModel_, *statisticModel_, *settingsModel_, *gnHelper_, settings(), variantModules.items(),
        leaderboard::id(keys(), device_->platformName, &Keys::Leaderboard::HIGHESTCPS),
        [this] { facebookHelper_->updateOps(); });
    friendModel_ = std::make_unique<FriendModel>(*dbModel_, runtime.scheduler());
    adModel_ = std::make_unique<AdModel>(*dbModel_);
    paidRequestModel_ = std::make_unique<PaidRequestModel>(*dbModel_);

    rating_ = std::make_unique<Rating>(runtime, keys(), settings(), *device_, *i18n_);
    premiumHelper_ = std::make_unique<PremiumHelper>(runtime.scheduler(), runtime.random(), settings().levelDesign);
    rewardHelper_ = std::make_unique<RewardHelper>(runtime, settings().levelDesign, *objectModel_, *itemModel_,
                                                   *settingsModel_, *i18n_, *adHelper_);
    facebookHelper_ = std::make_unique<FacebookHelper>(*this);
    twitterHelper_ = std::make_unique<TwitterHelper>(runtime, keys(), *device_, *i18n_, *settingsModel_,
                                                     [this] { return facebookHelper_->generateMessage(); });
    // The M key is the More panel's volume switch.
    desktopKeys_ = std::make_unique<DesktopKeys>(runtime, [this] { more().toggleVolume(); });
    gameInitHelper_ = std::make_unique<GameInitHelper>(*this);

    adList_ = std::make_unique<AdList>(*this);
    statistic_ = std::make_unique<Statistic>(
        runtime, settings().ui, *device_, variant, [this] { return statisticModel().getAllNumbers(); }, *i18n_,
        *outlineText_, *utility_);
    invite_ = std::make_unique<Invite>(*this);
    more_ = std::make_unique<More>(
        viewKit(),
        MoreActions{.settingsModel = *settingsModel_,
                    .gnHelper = *gnHelper_,
                    .logger = *logger_,
                    .variantModules = variantModules_},
        MorePages{.adList = adList_.get(), .invite = invite_.get(), .statistic = statistic_.get()});
    targetBar_ = std::make_unique<TargetBar>(runtime.display(), settings());
    timerMultiplierBar_ =
        std::make_unique<TimerMultiplierBar>(runtime, *device_, settings(), *settingsModel_, *dbModel_, variant);
    wave_ = std::make_unique<Wave>(runtime, *objectModel_, settings().levelDesign, variant);

    gameView_ = std::make_unique<GameView>(viewKit(), GameViewParts{.more = *more_,
                                                                    .targetBar = *targetBar_,
                                                                    .timerMultiplierBar = *timerMultiplierBar_,
                                                                    .wave = *wave_});
    gameController_ = std::make_unique<GameController>(*this);
}

ViewKit Game::viewKit() { return {runtime, variant, settings(), *device_, *i18n_, *audio_, *utility_, *outlineText_}; }

// Members go in reverse start-up order.
Game::~Game() = default;

} // namespace vorpido
