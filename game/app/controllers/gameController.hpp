#pragma once
// The game's one scene: builds the game view, turns taps on the giant object
// into objects, runs the production and decorative ticks, grants premium
// objects and follows the application's suspend and resume while no overlay
// covers it. Counting itself belongs to the models.
#include "engine/core/Subscription.hpp"
#include "engine/core/Subscriptions.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenes/Scenes.hpp"

#include <memory>
#include <string>

namespace vorpido {

class Game;
class GameView;
class ShopController;

class GameController : public engine::Scene {
public:
    explicit GameController(Game& game);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    void create() override;
    void willEnter() override;
    void didEnter() override;
    void willExit() override;
    void didExit() override;
    void destroy() override;
    void overlayBegan(const std::string& overlayName) override;
    void overlayEnded(const std::string& overlayName) override;

    void addSystemEventListener();
    void removeSystemEventListener();

    // What the beginning of a touch on the giant object does (also the desktop keys).
    void tapGiantObject();
    bool isFever() const { return isFever_; }
    GameView* currentView() const { return currentView_; }

private:
    void wireInput();
    void startTicks();
    bool onGiantObjectTouch(const engine::TouchEvent& event);
    bool onPremiumObjectTouch(engine::TouchEvent& event);
    bool onGameViewTouch(const engine::TouchEvent& event);
    void toggleMore();
    void openShop();
    bool closeFrontmost();
    void premiumShower();
    void productionTick();
    void decorativeTick();
    void feverStarted();
    void feverEnded();
    bool onSystemEvent(const engine::SystemEvent& event);

    Game& game_;
    GameView* currentView_ = nullptr;
    bool isFever_ = false;
    std::string clickSound_, rareClickSound_; // one a tap
    std::weak_ptr<ShopController> shop_;
    engine::Subscription systemListener_, productionTimer_, decorativeTimer_;
    engine::Subscriptions showerTimers_;
};

} // namespace vorpido
