// Which level the bot buys next, by strategy, from what each level costs and adds.
#include "game/simulate/strategy.hpp"

#include <gtest/gtest.h>

namespace vorpido::simulate {
namespace {

// Three items: a cheap weak one, a dear strong one, and one that adds nothing.
const std::vector<Offer> kShop = {{3, 50, 0.1}, {12, 200000, 1500}, {1, 25000, 0}};

struct ChoiceCase {
    const char* name;
    Strategy strategy;
    double total;
    double income;
    std::optional<int> bought;
};

class StrategyTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StrategyTest, BuysOrWaits) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(nextPurchase(c.strategy, kShop, c.total, c.income), c.bought);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrategyTest,
                         ::testing::Values(
                             // 50/0.1 = 500 s to pay back beats 200000 food away at 5 a second.
                             ChoiceCase{"GreedyTakesTheCheapLevelWhenTheDearOneIsFarOff", Strategy::Greedy, 60, 5, 3},
                             // With 199000 in hand the dear level is 200 s away and pays back in 133 s.
                             ChoiceCase{"GreedySavesForTheDearLevelWhenTheWaitPays", Strategy::Greedy, 199000, 5,
                                        std::nullopt},
                             ChoiceCase{"GreedyBuysTheDearLevelOnceItIsThere", Strategy::Greedy, 200000, 5, 12},
                             ChoiceCase{"GreedyWaitsWithNothingAffordable", Strategy::Greedy, 10, 5, std::nullopt},
                             ChoiceCase{"GreedyWithNoIncomeTakesWhatItCanAfford", Strategy::Greedy, 100, 0, 3},
                             ChoiceCase{"CheapestTakesTheCheapest", Strategy::Cheapest, 300000, 5, 3},
                             ChoiceCase{"CheapestWaitsForTheCheapest", Strategy::Cheapest, 40, 5, std::nullopt},
                             ChoiceCase{"NoneNeverBuys", Strategy::None, 1e12, 5, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrategyTest, ALevelThatAddsNothingIsNeverTheGreedyChoice) {
    const std::vector<Offer> onlyNothing = {{1, 10, 0}};
    EXPECT_EQ(nextPurchase(Strategy::Greedy, onlyNothing, 1000, 5), std::nullopt);
    EXPECT_EQ(nextPurchase(Strategy::Cheapest, onlyNothing, 1000, 5), 1) << "cheapest looks at the price only";
}

TEST(StrategyTest, NamesAreTheOptionsWords) {
    for (const Strategy strategy : {Strategy::Greedy, Strategy::Cheapest, Strategy::None})
        EXPECT_EQ(strategyNamed(strategyName(strategy)), strategy);
    EXPECT_EQ(strategyNamed("Greedy"), std::nullopt);
    EXPECT_EQ(strategyNames(), "greedy, cheapest or none");
}

} // namespace
} // namespace vorpido::simulate
