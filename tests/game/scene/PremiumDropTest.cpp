/*
 * Checks the random premium drops against a replay of the generator. The game and expectedDrops
 * start from the same seed, so their counts agree only if the helper makes the same draws in the
 * same order; another consumer of the game's generator would shift the sequence.
 */
#include "game/app/helpers/premiumHelper.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

constexpr int kDraws = 2000;
constexpr double kDrawMs = 2000;

// What the same generator would have drawn: draws at or under the odds drop.
int expectedDrops(uint64_t seed, int odds) {
    engine::Random random(seed);
    int drops = 0;
    // The comparison adds 0 or 1. Odds of 3 accept the draws 1, 2 and 3, about three in a hundred.
    for (int i = 0; i < kDraws; ++i) drops += random.range(1, 100) <= odds;
    return drops;
}

struct OddsCase {
    const char* name;
    bool raised, droppedAgain;
    int odds;
};

class PremiumDropTest : public ::testing::TestWithParam<OddsCase> {};

TEST_P(PremiumDropTest, DropsWhenTheDrawIsWithinTheOdds) {
    const OddsCase& c = GetParam();
    TestGame test({.seed = 7});
    PremiumHelper& helper = test.game().premiumHelper();
    int drops = 0;
    helper.init([&drops] { ++drops; });
    if (c.raised) helper.raiseOdd();
    if (c.droppedAgain) helper.dropOdd();
    EXPECT_EQ(helper.premiumOdd(), c.odds);

    // One draw falls every 2000 ms, so 2000 draws take 4,000,000 ms. The odds are set beforehand
    // and hold throughout.
    test.runtime().scheduler().runTimersUntil(kDraws * kDrawMs);

    EXPECT_EQ(drops, expectedDrops(7, c.odds));
}

INSTANTIATE_TEST_SUITE_P(Odds, PremiumDropTest,
                         ::testing::Values(OddsCase{"normal", false, false, 1}, OddsCase{"overlay", true, false, 3},
                                           OddsCase{"overlayClosed", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
