#include "game/app/controllers/gameController.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/components/targetBar.hpp"
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/components/wave.hpp"
#include "game/app/controllers/overlays/shopController.hpp"
#include "game/app/helpers/desktopKeys.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/app/helpers/premiumHelper.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/helpers/twitterHelper.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/app/views/gameView.hpp"
#include "game/config/settings.hpp"
#include "game/support/Audio.hpp"
#include "game/support/Logger.hpp"
#include "game/support/adHelper.hpp"

#include <cmath>

namespace vorpido {
namespace {
constexpr double kProductionTickMs = 1000;
constexpr double kDecorativeTickMs = 4000;
constexpr double kFewEnoughToDrop = 30; // production per second below which each object falls
constexpr double kTestButtonGrant = 1e14;
constexpr int kShowerDelayMinMs = 500, kShowerDelayMaxMs = 6000;
constexpr double kShopSlideMs = 200;

// The decorative layer for a production per second; 0 for none.
int decorativeLevel(double ops) {
    // Tested from the highest threshold down, each one exclusive: 30 gives 0, 31 gives 1 and 240
    // gives 3.
    if (ops > 240) return 4;
    if (ops > 120) return 3;
    if (ops > 60) return 2;
    if (ops > 30) return 1;
    return 0;
}

} // namespace

GameController::GameController(Game& game)
    : engine::Scene("gameController"),
      game_(game),
      clickSound_(assetPath::sound(game.variant, "click.mp3")),
      rareClickSound_(assetPath::sound(game.variant, "click2.mp3")) {}

// The view is created first, because the wiring below needs its objects. The model callbacks
// capture it by reference, so it must outlive their use.
void GameController::create() {
    game_.logger().debug("scene:create");
    GameView& view = game_.gameView();
    engine::Scene::view().insert(view.create());
    // Must be set before startTicks, which runs a decorative tick at once and draws through this
    // pointer.
    currentView_ = &view;
    view.renderTotalObjectText(game_.objectModel().getTotalObjectCount());
    view.setPremiumObjectOnTouch([this](engine::TouchEvent& event) { return onPremiumObjectTouch(event); });
    wireInput();

    game_.objectModel().setDisplay({
        .totalChanged = [&view](double total) { view.renderTotalObjectText(total); },
        .risingText = [&view](double amount,
                              const UprisingTextOptions& options) { view.renderUprisingText(amount, options); },
    });
    game_.itemModel().setCursorDisplay([&view](int count) { view.releaseCursor(count); });

    startTicks();
    // Shows the cursors already owned; the callback above handles later changes.
    view.releaseCursor(game_.itemModel().getTotalCursor());
    // Puts the target bar back where earlier taps left it: 250 taps with a target of 100 give 50.
    // The remainder is below the target, so this cannot set off a shower. The bar must be
    // initialised by now, since its target is 0 before that and fmod would give NaN.
    const double earlierTaps =
        std::fmod(game_.statisticModel().getNumber("fingerClick"), game_.targetBar().targetValue());
    game_.targetBar().addCurrentValue(earlierTaps, [this] { premiumShower(); });
    // Resumes from the stored countdown; the two callbacks keep isFever_ and the wave in step with
    // the bar.
    game_.timerMultiplierBar().start(
        game_.settingsModel().getCountdownValue(), [this] { feverStarted(); }, [this] { feverEnded(); });
    game_.premiumHelper().init([&view] { view.dropPremiumObject(); });
    game_.adHelper().showStandardBanner("admob", "bottomCenter");
    game_.rewardHelper().startAlertReward();

    view.fakeBtn()->tapHandler = [this](engine::TapEvent&) {
        game_.objectModel().addObjectCount(kTestButtonGrant);
        return true;
    };
}

// The handlers read currentView_ when they run, not when they are set. The giant object's touch
// and the desktop tap action both end in tapGiantObject, so a change there affects both.
void GameController::wireInput() {
    GameView& view = game_.gameView();
    view.giantObject()->onTouch = [this](engine::TouchEvent& event) { return onGiantObjectTouch(event); };
    view.shopBtn()->tapHandler = [this](engine::TapEvent&) {
        openShop();
        return true;
    };
    view.fbBtn()->tapHandler = [this](engine::TapEvent&) {
        game_.facebookHelper().postToFacebookFeed([this] { currentView_->showDoneText(); });
        return true;
    };
    view.twitterBtn()->tapHandler = [this](engine::TapEvent&) {
        game_.twitterHelper().postToTwitter([this] { currentView_->showDoneText(); });
        return true;
    };
    view.gameNetworkBtn()->tapHandler = [this](engine::TapEvent&) {
        toggleMore();
        return true;
    };
    view.gameView()->touchHandler = [this](engine::TouchEvent& event) { return onGameViewTouch(event); };
    game_.desktopKeys().setTapAction([this] { tapGiantObject(); });
    game_.desktopKeys().setCloseAction([this] { return closeFrontmost(); });
}

void GameController::startTicks() {
    engine::Scheduler& scheduler = game_.runtime.scheduler();
    productionTimer_ = scheduler.every(kProductionTickMs, [this] { productionTick(); });
    // Called directly because the timer first fires after four seconds; production has no such
    // early tick.
    decorativeTick();
    decorativeTimer_ = scheduler.every(kDecorativeTickMs, [this] { decorativeTick(); });
}

void GameController::willEnter() { game_.logger().debug("scene:willEnter"); }

void GameController::didEnter() {
    game_.logger().debug("scene:didEnter");
    addSystemEventListener();
}

void GameController::willExit() {
    game_.logger().debug("scene:willExit");
    removeSystemEventListener();
}

void GameController::didExit() { game_.logger().debug("scene:didExit"); }

void GameController::destroy() { game_.logger().debug("scene:destroy"); }

// While an overlay is open, suspend and resume events do not reach this scene. overlayEnded undoes
// both steps, so the two methods must be changed together.
void GameController::overlayBegan(const std::string& overlayName) {
    game_.logger().debug("scene:overlayBegan " + overlayName);
    removeSystemEventListener();
    game_.premiumHelper().raiseOdd();
}

void GameController::overlayEnded(const std::string& overlayName) {
    game_.logger().debug("scene:overlayEnded " + overlayName);
    addSystemEventListener();
    game_.premiumHelper().dropOdd();
}

void GameController::addSystemEventListener() {
    if (systemListener_.isActive()) return; // one listener, however often the scene is entered
    // Reached from both didEnter and overlayEnded, hence the check above.
    systemListener_ =
        game_.runtime.addSystemListener([this](const engine::SystemEvent& event) { return onSystemEvent(event); });
}

void GameController::removeSystemEventListener() {
    game_.logger().debug("scene:removeSystemEventListener");
    // addSystemEventListener can attach again only because a cancelled subscription no longer
    // counts as active.
    systemListener_.cancel();
}

// Only the start of a touch counts, so one press is one tap however long it is held or moved. The
// later phases are still reported as handled.
bool GameController::onGiantObjectTouch(const engine::TouchEvent& event) {
    if (event.phase == engine::TouchPhase::Began) tapGiantObject();
    return true;
}

void GameController::tapGiantObject() {
    const bool rareClick = game_.runtime.random().range(1, 100) <= 2;
    game_.audio().playSound(rareClick ? rareClickSound_ : clickSound_);
    const double objectsPerTap =
        game_.objectModel().getMultiplierPerTap(isFever_) * game_.itemModel().getMultiplierEffect();
    currentView_->dropObject();
    game_.objectModel().addObjectCount(objectsPerTap, false, true);
    currentView_->renderUprisingText(objectsPerTap);
    game_.targetBar().addCurrentValue(1, [this] { premiumShower(); });
    game_.statisticModel().addNumber("fingerClick", 1);
    game_.statisticModel().addNumber("fingerProd", objectsPerTap);
}

// The value is read once, so the amount added and the amount shown are the same. The object is
// removed at the first touch, so it pays out once; later phases do nothing.
bool GameController::onPremiumObjectTouch(engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::Began) return true;
    const double value = game_.objectModel().getPremiumValue();
    game_.objectModel().addObjectCount(value);
    game_.statisticModel().addNumber("powerObject", 1);
    currentView_->renderUprisingText(value, {.isCenter = true, .highlight = true});
    if (event.target) event.target->removeSelf();
    return true;
}

// Returns false even after closing the panel, unlike the button handlers, which return true.
bool GameController::onGameViewTouch(const engine::TouchEvent& event) {
    if (event.phase == engine::TouchPhase::Began && currentView_->isShowingMorePanel()) toggleMore();
    return false;
}

void GameController::toggleMore() {
    if (currentView_->isShowingMorePanel()) currentView_->hideMore();
    else currentView_->showMore();
}

// The scene manager is given the owning pointer, and shop_ only observes the shop, so it does not
// keep a closed one alive.
void GameController::openShop() {
    auto shop = std::make_shared<ShopController>(game_);
    shop_ = shop;
    game_.runtime.scenes().showOverlay(std::move(shop), {engine::SceneEffect::FromBottom, kShopSlideMs});
}

// The desktop's Escape: the shop first, then the More panel.
bool GameController::closeFrontmost() {
    // The shop may still exist without being the current overlay, so both are checked before
    // closing it.
    if (const auto shop = shop_.lock(); shop && game_.runtime.scenes().overlay() == shop.get()) {
        shop->close();
        return true;
    }
    if (currentView_->isShowingMorePanel()) {
        toggleMore();
        return true;
    }
    // Tells the caller that there was nothing to close.
    return false;
}

void GameController::premiumShower() {
    const int count = static_cast<int>(game_.settings().levelDesign.targetPremiumFallCount);
    for (int i = 0; i < count; ++i) {
        const int delay = game_.runtime.random().range(kShowerDelayMinMs, kShowerDelayMaxMs);
        showerTimers_.add(game_.runtime.scheduler().after(delay, [this] { currentView_->dropPremiumObject(); }));
    }
}

void GameController::productionTick() {
    // Read and reset before this tick's production is added, so that production is not part of the
    // figure just shown.
    currentView_->renderOpsText(game_.objectModel().getAndResetOps());
    const double production = game_.itemModel().getOpsEffect();
    game_.objectModel().addObjectCount(production);
    if (production >= kFewEnoughToDrop) return;
    // Rounding down affects only the drawing: a production of 12.7 drops 12 objects and 0.8 drops
    // none, while the full amount has been added to the total.
    for (int i = 0; i < static_cast<int>(std::floor(production)); ++i) currentView_->dropObject();
}

void GameController::decorativeTick() {
    const int level = decorativeLevel(game_.itemModel().getOpsEffect());
    // Takes over where single drops stop: above 30 per second a layer stands in for the objects.
    if (level > 0) currentView_->dropFakeObject(level);
}

// isFever_ raises what a tap earns, and the wave's own flag raises the multiplier it shows. Both
// must change together, here and in feverEnded, or the picture and the earnings disagree.
void GameController::feverStarted() {
    game_.audio().playSound(assetPath::sound(game_.variant, "fever.mp3"));
    isFever_ = true;
    game_.wave().setFever(true);
}

void GameController::feverEnded() {
    isFever_ = false;
    game_.wave().setFever(false);
}

bool GameController::onSystemEvent(const engine::SystemEvent& event) {
    switch (event.type) {
    case engine::SystemEventType::ApplicationSuspend:
        game_.logger().debug(engine::systemEventName(event.type));
        // The suspend time is recorded before the offline notification is set up.
        game_.settingsModel().setSuspendTime();
        game_.statisticModel().setUsageEnd();
        game_.rewardHelper().setOfflineNotification();
        break;
    case engine::SystemEventType::ApplicationStart:
    // A fresh start and a return from the background take the same path, with the offline reward
    // claimed before a new usage period begins.
    case engine::SystemEventType::ApplicationResume:
        game_.logger().debug(engine::systemEventName(event.type));
        game_.rewardHelper().claimOfflineReward();
        // Requests are fetched only for a player logged in to Facebook.
        if (game_.settingsModel().isFacebookLogin()) game_.facebookHelper().getAllAppRequests();
        game_.statisticModel().setUsageStart();
        break;
    case engine::SystemEventType::ApplicationExit: break;
    }
    return false;
}

} // namespace vorpido
