#pragma once
// A game brought up by its start-up sequence and started, with ways to touch
// what the player sees.
#include "game/app/Game.hpp"
#include "game/app/controllers/gameController.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/views/gameView.hpp"
#include "tests/game/TestGame.hpp"

#include <algorithm>
#include <functional>
#include <string>

namespace vorpido::testing {

class StartedGame {
public:
    // `beforeStart` runs on the built Game before its start-up sequence.
    explicit StartedGame(TestGameOptions options = {}, const std::function<void(Game&)>& beforeStart = {})
        : test(std::move(options)) {
        if (beforeStart) beforeStart(game());
        game().gameInitHelper().init();
        test.dispatch(engine::SystemEventType::ApplicationStart);
    }

    Game& game() { return test.game(); }
    GameView& view() { return game().gameView(); }
    GameController& controller() { return game().gameController(); }
    void advance(double ms) { test.advance(ms); }

    void touch(engine::TouchPhase phase, engine::Point at) {
        engine::TouchEvent event;
        event.phase = phase;
        event.x = at.x;
        event.y = at.y;
        event.id = 1;
        test.runtime().dispatchTouch(event);
    }
    void tapAt(engine::Point at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }
    void tap(const engine::DisplayObject& object) { tapAt(centreOf(object)); }
    void tapGiantObject() { tap(*view().giantObject()); }

    static engine::Point centreOf(const engine::DisplayObject& object) {
        const engine::Bounds bounds = object.contentBounds();
        return {bounds.centerX(), bounds.centerY()};
    }
    // Key down and up, as a quick press.
    bool press(const std::string& key) {
        const bool handled = test.runtime().dispatchKey({key, true, false});
        test.runtime().dispatchKey({key, false, false});
        return handled;
    }

    // "Done" texts on the game screen, shown after a share went through.
    int doneTexts() {
        int count = 0;
        for (const auto& child : view().gameView()->children()) {
            const auto* text = dynamic_cast<const engine::Text*>(child.get());
            count += text && !text->isRemoved() && text->text() == "Done";
        }
        return count;
    }

    int regularFalling() { return countFalling(false); }
    int premiumFalling() { return countFalling(true); }

    // Raises an item's level by buying it with objects granted for the purpose.
    void buy(int itemId, int levels = 1) {
        for (int i = 0; i < levels; ++i) {
            auto item = game().itemModel().getItem(itemId);
            game().objectModel().addObjectCount(item->price);
            game().itemModel().levelUpItem(*item);
        }
    }

    TestGame test;

private:
    int countFalling(bool premium) {
        const auto& objects = view().droppingObjects();
        return static_cast<int>(std::count_if(objects.begin(), objects.end(), [premium](const auto& object) {
            return !object->isRemoved() && object->isPremium == premium;
        }));
    }
};

} // namespace vorpido::testing
