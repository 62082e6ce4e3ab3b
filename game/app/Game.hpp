#pragma once
// The running game and its composition root: one instance of every module,
// built in start-up order and reached through an accessor named after it. A
// module's own header says what it uses; this one names the modules only, so
// changing a module's header rebuilds its users and nothing else. A test
// builds a fresh Game for each case.
#include "game/app/views/viewKit.hpp"

#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

struct Variant;
struct Secrets;
struct Keys;
struct Settings;
class Logger;
class Device;
class I18n;
class Audio;
class Utility;
class MemoryCheck;
class GnHelper;
class OutlineText;
class NetworkImage;
class MaskHelper;
class FacebookWrapper;
class ChartboostHelper;
class AdHelper;
class DbModel;
class ObjectModel;
class ItemModel;
class SettingsModel;
class StatisticModel;
class FriendModel;
class AdModel;
class PaidRequestModel;
class Rating;
class PremiumHelper;
class RewardHelper;
class FacebookHelper;
class TwitterHelper;
class DesktopKeys;
class GameInitHelper;
class AdList;
class Statistic;
class Invite;
class More;
class TargetBar;
class TimerMultiplierBar;
class Wave;
class GameView;
class GameController;

class Game {
public:
    // The shipped variant of that name, with the user's secrets.
    explicit Game(engine::Runtime& runtime, const std::string& variant = VORPIDO_GAME);
    // Any variant (tests bring their own) with the given secrets.
    Game(engine::Runtime& runtime, const Variant& variantModules, const Secrets& secrets);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    engine::Runtime& runtime;
    // Taken from the Variant's GAME rather than from the constructor's name argument, so both
    // constructors fill it the same way.
    const std::string variant;

    // Configuration, read-only.
    const Variant& variantModules() const { return variantModules_; }
    const Keys& keys() const { return *keys_; }
    const Settings& settings() const { return *settings_; }

    Logger& logger() { return *logger_; }
    Device& device() { return *device_; }
    const Device& device() const { return *device_; }
    I18n& i18n() { return *i18n_; }
    Audio& audio() { return *audio_; }
    Utility& utility() { return *utility_; }
    MemoryCheck& memoryCheck() { return *memoryCheck_; }
    GnHelper& gnHelper() { return *gnHelper_; }
    OutlineText& outlineText() { return *outlineText_; }
    // What the views draw with (the helpers above and the configuration).
    ViewKit viewKit();
    NetworkImage& networkImage() { return *networkImage_; }
    MaskHelper& maskHelper() { return *maskHelper_; }
    FacebookWrapper& facebookWrapper() { return *facebookWrapper_; }
    ChartboostHelper& chartboostHelper() { return *chartboostHelper_; }
    AdHelper& adHelper() { return *adHelper_; }
    DbModel& dbModel() { return *dbModel_; }
    ObjectModel& objectModel() { return *objectModel_; }
    ItemModel& itemModel() { return *itemModel_; }
    SettingsModel& settingsModel() { return *settingsModel_; }
    StatisticModel& statisticModel() { return *statisticModel_; }
    FriendModel& friendModel() { return *friendModel_; }
    AdModel& adModel() { return *adModel_; }
    PaidRequestModel& paidRequestModel() { return *paidRequestModel_; }
    Rating& rating() { return *rating_; }
    PremiumHelper& premiumHelper() { return *premiumHelper_; }
    RewardHelper& rewardHelper() { return *rewardHelper_; }
    FacebookHelper& facebookHelper() { return *facebookHelper_; }
    TwitterHelper& twitterHelper() { return *twitterHelper_; }
    DesktopKeys& desktopKeys() { return *desktopKeys_; }
    GameInitHelper& gameInitHelper() { return *gameInitHelper_; }
    AdList& adList() { return *adList_; }
    Statistic& statistic() { return *statistic_; }
    Invite& invite() { return *invite_; }
    More& more() { return *more_; }
    TargetBar& targetBar() { return *targetBar_; }
    TimerMultiplierBar& timerMultiplierBar() { return *timerMultiplierBar_; }
    Wave& wave() { return *wave_; }
    GameView& gameView() { return *gameView_; }
    GameController& gameController() { return *gameController_; }

private:
    const Variant& variantModules_;
    std::unique_ptr<const Keys> keys_;
    std::unique_ptr<const Settings> settings_;
    // In start-up order; torn down in reverse.
    std::unique_ptr<Logger> logger_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<I18n> i18n_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Utility> utility_;
    std::unique_ptr<MemoryCheck> memoryCheck_;
    std::unique_ptr<GnHelper> gnHelper_;
    std::unique_ptr<OutlineText> outlineText_;
    std::unique_ptr<NetworkImage> networkImage_;
    std::unique_ptr<MaskHelper> maskHelper_;
    std::unique_ptr<FacebookWrapper> facebookWrapper_;
    std::unique_ptr<ChartboostHelper> chartboostHelper_;
    std::unique_ptr<AdHelper> adHelper_;
    // Models.
    std::unique_ptr<DbModel> dbModel_;
    std::unique_ptr<ObjectModel> objectModel_;
    std::unique_ptr<ItemModel> itemModel_;
    std::unique_ptr<SettingsModel> settingsModel_;
    std::unique_ptr<StatisticModel> statisticModel_;
    std::unique_ptr<FriendModel> friendModel_;
    std::unique_ptr<AdModel> adModel_;
    std::unique_ptr<PaidRequestModel> paidRequestModel_;
    // Helpers.
    std::unique_ptr<Rating> rating_;
    std::unique_ptr<PremiumHelper> premiumHelper_;
    std::unique_ptr<RewardHelper> rewardHelper_;
    // TwitterHelper's message callback goes through this pointer, so it is built before that
    // helper and destroyed after it.
    std::unique_ptr<FacebookHelper> facebookHelper_;
    std::unique_ptr<TwitterHelper> twitterHelper_;
    // Its callback calls more(), yet more_ is declared further down and is destroyed first, so the
    // callback must not run during teardown.
    std::unique_ptr<DesktopKeys> desktopKeys_;
    std::unique_ptr<GameInitHelper> gameInitHelper_;
    // Components.
    std::unique_ptr<AdList> adList_;
    std::unique_ptr<Statistic> statistic_;
    std::unique_ptr<Invite> invite_;
    // Holds plain pointers to adList_, invite_ and statistic_; being declared after them, it is
    // destroyed while they still exist.
    std::unique_ptr<More> more_;
    std::unique_ptr<TargetBar> targetBar_;
    std::unique_ptr<TimerMultiplierBar> timerMultiplierBar_;
    std::unique_ptr<Wave> wave_;
    // Views.
    std::unique_ptr<GameView> gameView_;
    // Controllers.
    std::unique_ptr<GameController> gameController_;
};

} // namespace vorpido
