// The item catalogue: seeding without losing levels, prices, display texts,
// effects and the purchase rules.
#include "game/app/models/itemModel.hpp"
#include "ModelWorld.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/keys.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Runs the item model on a real database file and checks it from two sides: through its own
// getters, and through a second raw connection that shows what was actually stored. The fixture
// starts all models, and tests either fund the ledger and call levelUpItem or write levels
// straight into itemTable. A purchase touches the ledger, the item row, the cached effects, the
// statistics and the cursor display, so the tests follow one call through these. The upgrade tests
// stand apart because they need two runs, the second started on a copy of the first one's files.
class ItemModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.startModels();
        items().setCursorDisplay([this](int count) { cursorsShown.push_back(count); });
    }
    ItemModel& items() { return world.game().itemModel(); }
    ObjectModel& ledger() { return world.game().objectModel(); }
    void setLevel(int id, int level) {
        RawDatabase(world.databaseFile())
            .run("UPDATE itemTable SET level = " + std::to_string(level) + " WHERE id = " + std::to_string(id));
        // The row was changed behind the model's back, so its effect sums must be rebuilt before a
        // getter can reflect the new level.
        items().refreshItemEffect();
    }

    ModelWorld world;
    std::vector<int> cursorsShown;
};

TEST_F(ItemModelTest, AFreshDatabaseHoldsTheWholeCatalogueAtLevelZero) {
    const auto all = items().getAllItems();
    ASSERT_EQ(all.size(), 35u);
    EXPECT_EQ(all.front().id, 1);
    EXPECT_EQ(all[33].name, "Zero Gravity");
    EXPECT_EQ(all.back().id, 1000) << "the placeholder closes the list";
    for (const auto& item : all) EXPECT_EQ(item.level, 0) << item.id;
    EXPECT_EQ(items().getOpsEffect(), 0);
    EXPECT_EQ(items().getMultiplierEffect(), 1);
}

// startDatabase leaves the models uninitialised, so the catalogue can be cut to twenty items
// before init seeds the table from it. The levels are then id % 7, for example 6 for item 20 and 0
// for item 7, which makes a level that moved to another row visible. The second run seeds from the
// full catalogue and must add the other fifteen rows at level 0.
TEST(ItemCatalogueUpgrade, KeepsLevelsAndAddsNewItems) {
    ModelWorld earlier;
    earlier.startDatabase();
    auto firstTwenty = earlier.game().itemModel().catalogue();
    firstTwenty.resize(20);
    earlier.game().itemModel().replaceCatalogue(std::move(firstTwenty));
    earlier.game().itemModel().init();
    RawDatabase(earlier.databaseFile()).run("UPDATE itemTable SET level = id % 7");
    earlier.quit();

    ModelWorld now(earlier.test.dataDir());
    now.startModels();
    const auto all = now.game().itemModel().getAllItems();
    ASSERT_EQ(all.size(), 35u);
    for (const auto& item : all) EXPECT_EQ(item.level, item.id <= 20 ? item.id % 7 : 0) << item.id;
}

TEST(ItemCatalogueUpgrade, NamesAndPricesFollowTheCatalogueButEffectsStay) {
    ModelWorld earlier;
    earlier.startModels();
    earlier.quit();

    ModelWorld now(earlier.test.dataDir());
    now.startDatabase();
    auto rows = now.game().itemModel().catalogue();
    // Index 6 holds id 7. The reference points into rows, so all edits have to come before rows is
    // moved into replaceCatalogue.
    auto& bacon = rows[6];
    bacon.name = "Crispy Bacon";
    bacon.basePrice = 5500;
    bacon.baseEffect = 60;
    bacon.imgPath = "bacon2.png";
    now.game().itemModel().replaceCatalogue(std::move(rows));
    now.game().itemModel().init();
    const auto stored = now.game().itemModel().getItem(7);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Crispy Bacon");
    EXPECT_EQ(stored->basePrice, 5500);
    EXPECT_EQ(stored->imgPath, "bacon2.png");
    EXPECT_EQ(stored->baseEffect, 6) << "an item keeps the effect it came with";
}

// Item 3 grows by 1.3 a level and item 2 by 2.5, each from the unrounded base price: 50, 65, 84.5,
// 109.85, 142.805. Growing the rounded 85 instead would give 110.5 and show 111 at level 3, not
// 110. The halves 84.5 and 195312.5 must go up to 85 and 195313; rounding halves to even would
// give 84 and 195312.
TEST_F(ItemModelTest, PricesGrowByLevelWithHalvesRoundedUp) {
    struct Case {
        int id;
        int level;
        double price;
        std::string priceString;
    };
    const Case cases[] = {
        {3, 0, 50, "50"},
        {3, 1, 65, "65"},
        {3, 2, 85, "85"},
        {3, 3, 110, "110"},
        {3, 4, 143, "143"},
        {2, 0, 5000, "5,000"},
        {2, 1, 12500, "12,500"},
        {2, 4, 195313, "195,313"}, // 195312.5
        {20, 0, 100000000, "100,000,000"},
    };
    for (const auto& c : cases) {
        setLevel(c.id, c.level);
        const auto item = items().getItem(c.id);
        EXPECT_EQ(item->price, c.price) << c.id << " at " << c.level;
        EXPECT_EQ(item->priceString, c.priceString) << c.id << " at " << c.level;
    }
}

TEST_F(ItemModelTest, EachKindOfEffectHasItsShopTexts) {
    struct Case {
        int id;
        std::string unitName, effectName;
    };
    const Case cases[] = {{1, "Value", "+5%"}, {2, "Tap", "x2"},           {3, "F/s", "+0.1"},
                          {6, "F/s", "+3.1"},  {34, "F/s", "+80,000,000"}, {1000, "", ""}};
    for (const auto& c : cases) {
        const auto item = items().getItem(c.id);
        EXPECT_EQ(item->unitName, c.unitName) << c.id;
        EXPECT_EQ(item->effectName, c.effectName) << c.id;
    }
}

TEST_F(ItemModelTest, EffectsComeFromTheOwnedLevels) {
    setLevel(2, 3);
    // The tap multiplier doubles with each level, so three levels give 2 x 2 x 2, and no level
    // gives 1.
    EXPECT_EQ(items().getMultiplierEffect(), 8);
    setLevel(3, 10);
    setLevel(5, 2);
    setLevel(1, 4);
    EXPECT_NEAR(items().getOpsEffect(), 3, 1e-9) << "10 x 0.1 + 2 x 1; the offline item adds nothing";
    EXPECT_EQ(items().getOfflineEffect(), 4);
    EXPECT_EQ(items().getTotalCursor(), 10);
}

// The comparison with the price includes equality. levelUpItem also refreshes the record it was
// handed, so the caller can show the next price, 300 x 1.3 = 390, without reading the item again.
TEST_F(ItemModelTest, BuyingWithExactlyThePriceSpendsItAll) {
    ledger().addObjectCount(300);
    auto nanny = *items().getItem(4);
    ASSERT_TRUE(items().levelUpItem(nanny));
    EXPECT_EQ(ledger().getTotalObjectCount(), 0);
    EXPECT_EQ(nanny.level, 1);
    EXPECT_EQ(nanny.price, 390);
    EXPECT_EQ(nanny.priceString, "390");
    EXPECT_EQ(items().getItem(4)->level, 1);
    EXPECT_NEAR(items().getOpsEffect(), 0.3, 1e-12);
    EXPECT_NEAR(world.game().statisticModel().getNumber("baseOps"), 0.3, 1e-12);
    const auto scores = world.scores();
    ASSERT_FALSE(scores.empty());
    // The leaderboard takes ten times the ops: 0.3 is sent as 3.
    EXPECT_EQ(scores.back(), engine::traceline::score(world.leaderboardId(&Keys::Leaderboard::HIGHESTCPS), 3).text());
}

TEST_F(ItemModelTest, OneObjectShortChangesNothing) {
    ledger().addObjectCount(299);
    auto nanny = *items().getItem(4);
    EXPECT_FALSE(items().levelUpItem(nanny));
    EXPECT_EQ(ledger().getTotalObjectCount(), 299);
    EXPECT_EQ(nanny.level, 0);
    EXPECT_EQ(items().getItem(4)->level, 0);
    EXPECT_EQ(items().getOpsEffect(), 0);
    EXPECT_EQ(world.game().statisticModel().getNumber("baseOps"), 0);
    EXPECT_TRUE(world.scores().empty());
}

// A kill right after a purchase finds the price and the level in the file
// together, with what was gathered since the last save.
TEST_F(ItemModelTest, APurchaseReachesTheFileWithItsPriceAtOnce) {
    ledger().addObjectCount(320.5);
    auto nanny = *items().getItem(4);
    ASSERT_TRUE(items().levelUpItem(nanny));
    // No time has passed since the purchase, so no periodic save has run. The 20.5 in the file,
    // 320.5 - 300, can only have been written by the purchase itself.
    world.crash();
    RawDatabase raw(world.databaseFile());
    EXPECT_EQ(raw.number("SELECT level FROM itemTable WHERE id = 4"), 1);
    EXPECT_EQ(raw.number("SELECT totalObject FROM objectTable"), 20.5);
}

// The trigger blocks the item row but not the ledger row. If the two were written separately, the
// file would end up with 320 - 300 = 20 and no level to show for it. Finding 0 proves that both
// updates were rolled back together, while the 320 gathered stays in memory.
TEST_F(ItemModelTest, APurchaseThatCannotBeSavedIsNotMade) {
    ledger().addObjectCount(320);
    RawDatabase(world.databaseFile())
        .run("CREATE TRIGGER refuse BEFORE UPDATE ON itemTable BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto nanny = *items().getItem(4);
    EXPECT_FALSE(items().levelUpItem(nanny));
    EXPECT_EQ(ledger().getTotalObjectCount(), 320);
    EXPECT_EQ(nanny.level, 0);
    EXPECT_EQ(items().getOpsEffect(), 0);
    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Progress cannot be saved");
    world.crash();
    EXPECT_EQ(RawDatabase(world.databaseFile()).number("SELECT totalObject FROM objectTable"), 0)
        << "the price left the file with the level";
}

TEST_F(ItemModelTest, OnlyProductionItemsFeedTheBaseOpsStatistic) {
    ledger().addObjectCount(1e6);
    // Item 1 raises the offline value and item 2 the tap multiplier. Neither produces by itself,
    // so the statistic stays at 0 and the cursor callback is not called.
    for (int id : {1, 2}) {
        auto item = *items().getItem(id);
        ASSERT_TRUE(items().levelUpItem(item));
    }
    EXPECT_EQ(world.game().statisticModel().getNumber("baseOps"), 0);
    EXPECT_TRUE(cursorsShown.empty());
}

TEST_F(ItemModelTest, ACursorLevelShowsOneMoreCursorAtOnce) {
    ledger().addObjectCount(1000);
    auto feeder = *items().getItem(3);
    ASSERT_TRUE(items().levelUpItem(feeder));
    // The same record is passed again, so the second purchase pays the price the first one left in
    // it, 65 and not 50.
    ASSERT_TRUE(items().levelUpItem(feeder));
    EXPECT_EQ(cursorsShown, (std::vector<int>{1, 2}));
    EXPECT_EQ(ledger().getTotalObjectCount(), 1000 - 50 - 65);
}

TEST_F(ItemModelTest, AFreeLevelAlwaysSucceeds) {
    // A hand-made record with a price of 0 passes even with an empty ledger. The stored item 3
    // gains its level, seen as one cursor, while the record passed in is left without one.
    ItemRecord free;
    free.id = 3;
    free.baseEffect = 0.1;
    free.price = 0;
    ASSERT_TRUE(items().levelUpItem(free));
    EXPECT_FALSE(free.level);
    EXPECT_EQ(items().getTotalCursor(), 1);
    EXPECT_EQ(cursorsShown, (std::vector<int>{1}));
    EXPECT_EQ(ledger().getTotalObjectCount(), 0);
}

} // namespace
} // namespace vorpido::testing
