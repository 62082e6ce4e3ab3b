#pragma once
// The shop overlay: a list of items to buy over the running game. Built
// afresh at every opening, so it shows what was bought since.
#include "engine/scenes/Scenes.hpp"

#include <memory>

namespace vorpido {

class Game;
class ShopView;

class ShopController : public engine::Scene {
public:
    explicit ShopController(Game& game);
    ~ShopController() override;

    void create() override;
    void willEnter() override;
    void didEnter() override;
    void willExit() override;
    void didExit() override;
    void destroy() override;

    // Buys one level of the item; on failure nothing happens at all.
    void buyItem(int itemId);
    void close();

    ShopView* shopView() const { return shopView_.get(); }

private:
    Game& game_;
    std::unique_ptr<ShopView> shopView_;
};

} // namespace vorpido
