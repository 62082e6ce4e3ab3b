#pragma once
// A started game with the shop overlay open over an empty current scene,
// and the touches a player makes on it.
#include "game/app/controllers/overlays/shopController.hpp"
#include "game/app/views/overlays/shopView.hpp"
#include "tests/game/models/ModelWorld.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorpido::testing {

class ShopWorld {
public:
    // beforeStart may change the compiled-in catalogue before it is seeded.
    explicit ShopWorld(const std::function<void(Game&)>& beforeStart = {}) {
        if (beforeStart) beforeStart(game());
        world.startModels();
        // The game scene stands beneath, as in the game.
        runtime().scenes().gotoScene(std::make_shared<engine::Scene>("game"));
        open();
    }

    Game& game() { return world.game(); }
    engine::Runtime& runtime() { return game().runtime; }
    ShopController& shop() { return *controller; }
    ShopView& view() { return *controller->shopView(); }
    engine::TableView& list() { return *view().list; }
    void advance(double ms) { world.test.advance(ms); }

    // Opens a fresh shop and lets it slide in.
    void open() {
        controller = std::make_shared<ShopController>(game());
        runtime().scenes().showOverlay(controller, {engine::SceneEffect::FromBottom, 200});
        advance(250);
    }
    void close() {
        shop().close();
        advance(250);
    }

    void setTotal(double total) {
        game().objectModel.addObjectCount(total - game().objectModel.getTotalObjectCount());
        world.test.audio->calls.clear();
        world.test.analytics->calls.clear();
    }
    double total() { return game().objectModel.getTotalObjectCount(); }
    int level(int itemId) { return game().itemModel.getItem(itemId)->level.value_or(-1); }

    // The canvas centre of a row, scrolled into view first when it is not.
    engine::Point rowCentre(int index) {
        const engine::Bounds shown = view().backing->contentBounds();
        auto isShown = [&] {
            const engine::Group* row = list().row(index)->view;
            return row && row->isVisible && row->contentBounds().yMin >= shown.yMin &&
                   row->contentBounds().yMax <= shown.yMax;
        };
        if (!isShown()) list().scrollToIndex(index);
        const engine::Bounds bounds = list().row(index)->view->contentBounds();
        return {bounds.centerX(), std::clamp(bounds.centerY(), shown.yMin + 5, shown.yMax - 5)};
    }
    void touch(engine::TouchPhase phase, engine::Point at, engine::Point start) {
        engine::TouchEvent event;
        event.phase = phase;
        event.x = at.x;
        event.y = at.y;
        event.xStart = start.x;
        event.yStart = start.y;
        runtime().dispatchTouch(event);
    }
    void tap(engine::Point at) {
        touch(engine::TouchPhase::Began, at, at);
        touch(engine::TouchPhase::Ended, at, at);
    }
    void tapRow(int index) { tap(rowCentre(index)); }

    const std::vector<std::string>& sounds() { return world.test.audio->calls; }
    const std::vector<std::string>& events() { return world.test.analytics->calls; }

    ModelWorld world;
    std::shared_ptr<ShopController> controller;
};

} // namespace vorpido::testing
