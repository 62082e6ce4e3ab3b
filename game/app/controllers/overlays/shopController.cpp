#include "game/app/controllers/overlays/shopController.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "game/app/Game.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/app/views/overlays/shopView.hpp"
#include "game/support/Audio.hpp"
#include "game/support/Logger.hpp"

#include <algorithm>

namespace vorpido {
namespace {
constexpr double kSlideMs = 200;

// std::remove shifts the kept characters forward and erase cuts off the leftover tail, so "Night
// Feeder" becomes "NightFeeder". Only the plain space goes; tabs and other characters stay.
std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}
} // namespace

ShopController::ShopController(Game& game) : engine::Scene("shop"), game_(game) {}

// Defined here, where ShopView is a complete type: the header only declares it, and the unique_ptr
// needs the full class to delete it.
ShopController::~ShopController() = default;

void ShopController::create() {
    game_.logger().debug("create");
    shopView_ = std::make_unique<ShopView>(game_.viewKit());
    view().insert(shopView_->create(game_.itemModel().getAllItems(),
                                    [this](engine::TableRow& row, ItemRecord& item) { buyItem(row, item); }));
    shopView_->closeBtn()->tapHandler = [this](engine::TapEvent&) {
        close();
        return true;
    };
}

void ShopController::willEnter() { game_.logger().debug("willEnter"); }

void ShopController::didEnter() {
    game_.logger().debug("enter");
    addSystemEventListener();
}

void ShopController::willExit() {
    game_.logger().debug("exit");
    removeSystemEventListener();
}

void ShopController::didExit() { game_.logger().debug("didExit"); }

void ShopController::destroy() { game_.logger().debug("destroy"); }

void ShopController::overlayBegan(const std::string& overlayName) {
    game_.logger().debug("overlayBegan " + overlayName);
    removeSystemEventListener();
}

void ShopController::overlayEnded(const std::string& overlayName) {
    game_.logger().debug("overlayEnded " + overlayName);
    addSystemEventListener();
}

// levelUpItem() comes first because its refusal must leave no sound, event or statistic behind.
// For "Super Feeder" the event is "buy:SuperFeeder"; a level without a value is reported as 0.
bool buyLevel(Game& game, ItemRecord& item) {
    if (!game.itemModel().levelUpItem(item)) return false;
    game.audio().playSound(assetPath::sound(game.variant, "buy.mp3"));
    game.runtime.services().analytics->designEvent("buy:" + withoutSpaces(item.name), item.level.value_or(0), "shop");
    game.statisticModel().addNumber("powerUp", 1);
    return true;
}

void ShopController::buyItem(engine::TableRow& row, ItemRecord& item) {
    // The closing row is no real item, so it has to be turned away before buyLevel() can try to
    // raise its level.
    if (item.id == ShopView::kPlaceholderItemId) return;
    if (buyLevel(game_, item)) shopView_->refreshItemRow(row, item);
}

void ShopController::close() { game_.runtime.scenes().hideOverlay({engine::SceneEffect::SlideDown, kSlideMs}); }

void ShopController::addSystemEventListener() {
    // Both didEnter() and overlayEnded() come here; the check keeps a second call from registering
    // again while a listener is active.
    if (systemListener_.isActive()) return;
    // Only logs: the shop has nothing to save or restore.
    systemListener_ = game_.runtime.addSystemListener([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEventType::ApplicationSuspend ||
            event.type == engine::SystemEventType::ApplicationResume)
            game_.logger().debug(engine::systemEventName(event.type));
        return false;
    });
}

void ShopController::removeSystemEventListener() { systemListener_.cancel(); }

} // namespace vorpido
