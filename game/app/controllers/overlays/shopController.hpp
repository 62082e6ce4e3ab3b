#pragma once
// The shop overlay: a list of items to buy over the running game. Built
// afresh at every opening, so it shows what was bought since.
#include "engine/core/Subscription.hpp"
#include "engine/scenes/Scenes.hpp"
#include "engine/widgets/TableView.hpp"

#include <memory>

namespace vorpido {

class Game;
class ShopView;
struct ItemRecord;

// What buying a level in the shop does, the row aside: the level against the
// total, the sound, the analytics event and the statistic. False, and
// nothing changed, when the total is too small.
bool buyLevel(Game& game, ItemRecord& item);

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
    void overlayBegan(const std::string& overlayName) override;
    void overlayEnded(const std::string& overlayName) override;

    // Buys one level of the row's item; when the total is too small nothing
    // happens at all.
    void buyItem(engine::TableRow& row, ItemRecord& item);
    // Slides the overlay down and removes it.
    void close();

    ShopView* shopView() const { return shopView_.get(); }

private:
    void addSystemEventListener();
    void removeSystemEventListener();

    Game& game_;
    std::unique_ptr<ShopView> shopView_;
    engine::Subscription systemListener_;
};

} // namespace vorpido
