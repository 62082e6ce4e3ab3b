#include "StartedGame.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/settings.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

constexpr int kNanny = 4; // a production item that shows no cursor

// A game whose only production is `ops` per second, from one level of Nanny.
StartedGame withProduction(double ops) {
    // The catalogue is copied, changed and put back whole. Other items keep their own effects, so
    // a test that bought one of them would no longer produce exactly ops.
    return StartedGame({}, [ops](Game& game) {
        auto rows = game.itemModel().catalogue();
        for (auto& item : rows)
            if (item.id == kNanny) item.baseEffect = ops;
        game.itemModel().replaceCatalogue(std::move(rows));
    });
}

struct DropCase {
    double production;
    int fallingPerTick;
};

class ProductionDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(ProductionDropTest, DropsOneObjectPerWholeObjectBelowThirty) {
    StartedGame started = withProduction(GetParam().production);
    started.buy(kNanny);
    started.advance(1000); // the first tick
    // Taken after the first tick, so the difference below covers exactly one tick.
    const int before = started.regularFalling();
    started.advance(1000);
    EXPECT_EQ(started.regularFalling() - before, GetParam().fallingPerTick);
}

// Fractions are cut off: 0.5 drops nothing and 29.5 drops 29. From 30 on, no regular objects fall
// for production.
INSTANTIATE_TEST_SUITE_P(Production, ProductionDropTest,
                         ::testing::Values(DropCase{0.5, 0}, DropCase{1, 1}, DropCase{29.5, 29}, DropCase{30, 0},
                                           DropCase{400, 0}));

struct LayerCase {
    double production;
    int layer; // 0 = none
};

class DecorativeTickTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(DecorativeTickTest, ChoosesTheLayerByProduction) {
    StartedGame started = withProduction(GetParam().production);
    started.buy(kNanny);
    GameView& view = started.view();
    const std::size_t before = view.droppingFakeObjects().size();
    started.advance(4000);
    if (GetParam().layer == 0) {
        EXPECT_EQ(view.droppingFakeObjects().size(), before);
        return;
    }
    ASSERT_EQ(view.droppingFakeObjects().size(), before + 1);
    const auto* layer = dynamic_cast<const engine::Image*>(view.droppingFakeObjects().back().get());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->path.ends_with("manyObject" + std::to_string(GetParam().layer) + ".png")) << layer->path;
}

// Each upper bound belongs to the lower layer: 60 still shows layer 1 and 60.1 shows layer 2. At
// exactly 30 there is no layer yet, and no regular drops either.
INSTANTIATE_TEST_SUITE_P(Production, DecorativeTickTest,
                         ::testing::Values(LayerCase{30, 0}, LayerCase{30.1, 1}, LayerCase{60, 1}, LayerCase{60.1, 2},
                                           LayerCase{120, 2}, LayerCase{240, 3}, LayerCase{240.1, 4}));

TEST(ProductionTickTest, TheFirstTickShowsWhatTheTapsProduced) {
    StartedGame started;
    Game& game = started.game();
    started.tapGiantObject();
    started.tapGiantObject();
    started.advance(1000);
    EXPECT_EQ(game.objectModel().lastOps(), 2);
    EXPECT_EQ(started.view().gameView()->opsText->text(), "2 " + game.settings().ui.opsText);
}

TEST(ProductionTickTest, ATicksProductionShowsAtTheNextTick) {
    StartedGame started = withProduction(5);
    started.buy(kNanny);
    started.advance(1000);
    started.tapGiantObject();
    started.advance(1000);
    // One tick's production of 5 together with the single tap made between the two ticks.
    EXPECT_EQ(started.game().objectModel().lastOps(), 5 + 1);
}

TEST(PremiumObjectTest, ATouchPaysItsValueIntoThatSecond) {
    StartedGame started;
    Game& game = started.game();
    started.advance(1000); // a fresh window
    started.view().dropPremiumObject();
    // The object dropped last stands at the end of the list.
    const FallingObjectPtr premium = started.view().droppingObjects().back();
    started.advance(1800); // comes into sight after 100 frames at 10 units a frame
    // Still above the top edge, the object could not be touched, and the checks below would mean
    // nothing.
    ASSERT_GT(premium->y, 0);

    started.tapAt(StartedGame::centreOf(*premium));

    EXPECT_TRUE(premium->isRemoved());
    EXPECT_EQ(game.objectModel().getTotalObjectCount(), 200) << "worth the floor without production";
    EXPECT_EQ(game.statisticModel().getNumber("powerObject"), 1);
    // 1000 + 1800 + 200 ms end on the third tick, which closes the second in which the touch at
    // 2800 ms fell.
    started.advance(200);
    EXPECT_EQ(game.objectModel().lastOps(), 200);
}

} // namespace
} // namespace vorpido::testing
