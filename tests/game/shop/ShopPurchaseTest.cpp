// Buying from the shop: what a purchase does and, when the total is too
// small or the row is the placeholder, that it does nothing at all.
#include "ShopWorld.hpp"
#include "game/app/helpers/premiumHelper.hpp"
#include "game/app/models/statisticModel.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

constexpr int kAutoFeeder = 3;

// One attempt to buy: the total before it and what must follow. The event stays empty for a
// refused buy, which reports none.
struct PurchaseCase {
    int itemId;
    double total;
    bool bought;
    double totalAfter;
    std::string event;
};

TEST(ShopPurchaseTest, ABuyTakesThePriceAndReportsTheItemByNameWithoutSpaces) {
    const std::string buySound = "sound app/assets/vorp/audios/buy.mp3";
    // The cases lie at the edge of the price: 50 buys the Auto Feeder and leaves 0, while 49 is
    // refused and stays 49. Item 9 costs 20000, so 20100 leaves 100 and 19999 is one too few.
    for (const PurchaseCase& c : {
             PurchaseCase{kAutoFeeder, 50, true, 0, "analytics design buy:AutoFeeder 1 shop"},
             PurchaseCase{kAutoFeeder, 49, false, 49, ""},
             PurchaseCase{2, 5000, true, 0, "analytics design buy:SuperFeeder 1 shop"},
             PurchaseCase{9, 20100, true, 100, "analytics design buy:LotsofCandies 1 shop"},
             PurchaseCase{9, 19999, false, 19999, ""},
         }) {
        SCOPED_TRACE("item " + std::to_string(c.itemId) + " with " + std::to_string(c.total));
        ShopWorld shop;
        // Also clears the recorded sounds and events, so those of opening the shop do not count
        // below.
        shop.setTotal(c.total);
        shop.tapRow(c.itemId);
        EXPECT_EQ(shop.total(), c.totalAfter);
        EXPECT_EQ(shop.level(c.itemId), c.bought ? 1 : 0);
        EXPECT_EQ(shop.game().statisticModel().getNumber("powerUp"), c.bought ? 1 : 0);
        if (c.bought) {
            // Other audio calls may stand beside the buy sound, so only its presence is asked for.
            // A refused tap, in contrast, must record nothing at all.
            EXPECT_THAT(shop.sounds(), ::testing::Contains(buySound));
            EXPECT_EQ(shop.events(), std::vector<std::string>{c.event});
        } else {
            EXPECT_TRUE(shop.sounds().empty());
            EXPECT_TRUE(shop.events().empty());
        }
    }
}

TEST(ShopPurchaseTest, BuyingTwiceRaisesTheLevelAndPriceShownInTheRow) {
    ShopWorld shop;
    // Exactly the first two prices: 115 - 50 leaves 65, and 65 - 65 leaves 0. The third price, 85,
    // is shown but not paid.
    shop.setTotal(50 + 65);
    shop.tapRow(kAutoFeeder);
    // The reference stays in use across the second buy, so the new level and price must appear in
    // this same row.
    const ShopRow& row = ShopView::shopRow(*shop.list().row(kAutoFeeder));
    EXPECT_EQ(row.levelValueText->text(), "1");
    EXPECT_EQ(row.priceText->text(), "65");
    shop.tapRow(kAutoFeeder);
    EXPECT_EQ(row.levelValueText->text(), "2");
    EXPECT_EQ(row.priceText->text(), "85");
    EXPECT_EQ(shop.total(), 0);
    EXPECT_EQ(shop.level(kAutoFeeder), 2);
    // The number in the event is the level reached by the purchase, not a count of items.
    EXPECT_EQ(shop.events(), (std::vector<std::string>{"analytics design buy:AutoFeeder 1 shop",
                                                       "analytics design buy:AutoFeeder 2 shop"}));
    EXPECT_EQ(shop.game().statisticModel().getNumber("powerUp"), 2);
}

TEST(ShopPurchaseTest, ARefusedBuyLeavesTheRowAsTheLastBuyLeftIt) {
    ShopWorld shop;
    shop.setTotal(50 + 64); // one short of the second level
    shop.tapRow(kAutoFeeder);
    // Refused, because 114 - 50 leaves 64 and the second level costs 65.
    shop.tapRow(kAutoFeeder);
    const ShopRow& row = ShopView::shopRow(*shop.list().row(kAutoFeeder));
    EXPECT_EQ(row.levelValueText->text(), "1");
    EXPECT_EQ(row.priceText->text(), "65");
    EXPECT_EQ(shop.level(kAutoFeeder), 1);
    EXPECT_EQ(shop.total(), 64);
    EXPECT_EQ(shop.events(), std::vector<std::string>{"analytics design buy:AutoFeeder 1 shop"});
}

TEST(ShopPurchaseTest, ThePlaceholderRowSellsNothing) {
    ShopWorld shop;
    // So large that a lack of objects cannot be the reason why nothing is sold.
    shop.setTotal(1e15);
    const int last = shop.list().rowCount();
    // If the last row held a real item, the tap would buy it and the checks below would say
    // nothing about the placeholder.
    ASSERT_EQ(ShopView::shopRow(*shop.list().row(last)).itemData->id, ShopView::kPlaceholderItemId);
    shop.tapRow(last);
    EXPECT_EQ(shop.total(), 1e15);
    EXPECT_TRUE(shop.sounds().empty());
    EXPECT_TRUE(shop.events().empty());
    EXPECT_EQ(shop.game().statisticModel().getNumber("powerUp"), 0);
    // level() returns -1 for a record without a level, so 0 means that the placeholder has one and
    // that it did not rise.
    EXPECT_EQ(shop.level(ShopView::kPlaceholderItemId), 0);
}

TEST(ShopPurchaseTest, ADragAcrossARowScrollsAndNeverBuys) {
    ShopWorld shop;
    shop.setTotal(1e6);
    const engine::Point from = shop.rowCentre(kAutoFeeder);
    // Starting from the top makes the scroll position below equal to the whole length of the drag.
    ASSERT_EQ(shop.list().scrollY(), 0);
    shop.touch(engine::TouchPhase::Began, from, from);
    shop.advance(20);
    // The start point stays the same through all phases while the finger moves up by 60, which
    // must scroll the list by the same 60.
    shop.touch(engine::TouchPhase::Moved, {from.x, from.y - 60}, from);
    shop.advance(300); // the finger rests, so nothing is flung
    shop.touch(engine::TouchPhase::Ended, {from.x, from.y - 60}, from);
    EXPECT_NEAR(shop.list().scrollY(), 60, 1e-6);
    EXPECT_EQ(shop.total(), 1e6);
    // Covers all items and not just the row under the finger, as the drag passes over neighbouring
    // rows too.
    for (int id = 1; id <= 34; ++id) EXPECT_EQ(shop.level(id), 0) << "item " << id;
    EXPECT_TRUE(shop.sounds().empty());
}

TEST(ShopPurchaseTest, AReopenedShopShowsWhatWasBought) {
    ShopWorld shop;
    shop.setTotal(50);
    shop.tapRow(kAutoFeeder);
    shop.close();
    // Both the overlay and its objects must be gone, so that the shop opened next is not confused
    // with the old one.
    EXPECT_EQ(shop.runtime().scenes().overlay(), nullptr);
    EXPECT_EQ(shop.runtime().display().stage().findByName("shop.close"), nullptr);
    shop.open();
    // This row belongs to a newly opened shop, so its values must come from the item model and not
    // from the row tapped before.
    const ShopRow& row = ShopView::shopRow(*shop.list().row(kAutoFeeder));
    EXPECT_EQ(row.levelValueText->text(), "1");
    EXPECT_EQ(row.priceText->text(), "65");
}

TEST(ShopPurchaseTest, TheGameGoesOnBeneathTheOpenShopWithHigherPremiumOdds) {
    ShopWorld shop;
    // The odds are 3 while the shop is open and must return to 1 when it closes.
    EXPECT_EQ(shop.game().premiumHelper().premiumOdd(), 3);
    shop.setTotal(1000);
    shop.tapRow(5); // Silver Spoon, one more per second
    shop.advance(3000);
    // The 1000 went entirely into the spoon, so the total restarts at 0 and three ticks of one
    // object each make 3.
    EXPECT_NEAR(shop.total(), 3, 1e-9);
    shop.close();
    EXPECT_EQ(shop.game().premiumHelper().premiumOdd(), 1);
}

} // namespace
} // namespace vorpido::testing
