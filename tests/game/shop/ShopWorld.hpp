#pragma once
// A started game with the shop open over the game scene, and the touches a
// player makes on it.
#include "engine/services/fake/FakeAnalytics.hpp"
#include "engine/services/fake/FakeAudio.hpp"
#include "game/app/controllers/overlays/shopController.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/views/gameView.hpp"
#include "game/app/views/overlays/shopView.hpp"
#include "tests/game/TestGame.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorpido::testing {

class ShopWorld {
public:
    // beforeStart may change the compiled-in catalogue before it is seeded.
    explicit ShopWorld(TestGameOptions options = {}, const std::function<void(Game&)>& beforeStart = {})
        : test(std::move(options)) {
        if (beforeStart) beforeStart(game());
        game().gameInitHelper().init();
        advance(100);
        open();
    }

    Game& game() { return test.game(); }
    engine::Runtime& runtime() { return game().runtime; }
    ShopController& shop() { return *controller; }
    ShopView& view() { return *controller->shopView(); }
    engine::TableView& list() { return *view().list(); }
    void advance(double ms) { test.advance(ms); }

    // Opens a fresh shop from the game's shop button and lets it slide in.
    void open() {
        tap(centreOf(*game().gameView().shopBtn()));
        advance(250);
        controller = dynamic_cast<ShopController*>(runtime().scenes().overlay());
    }
    void close() {
        shop().close();
        advance(250);
    }

    void setTotal(double total) {
        game().objectModel().addObjectCount(total - game().objectModel().getTotalObjectCount());
        test.audio->calls.clear();
        test.analytics->calls.clear();
    }
    double total() { return game().objectModel().getTotalObjectCount(); }
    int level(int itemId) { return game().itemModel().getItem(itemId)->level.value_or(-1); }

    // The canvas centre of a row, scrolled into view first when it is not.
    engine::Point rowCentre(int index) {
        const engine::Bounds shown = view().backing()->contentBounds();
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

    static engine::Point centreOf(const engine::DisplayObject& object) {
        const engine::Bounds bounds = object.contentBounds();
        return {bounds.centerX(), bounds.centerY()};
    }

    const std::vector<std::string>& sounds() { return test.audio->calls; }
    const std::vector<std::string>& events() { return test.analytics->calls; }

    TestGame test;
    ShopController* controller = nullptr; // owned by the scene manager while shown
};

} // namespace vorpido::testing
