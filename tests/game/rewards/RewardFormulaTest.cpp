/*
 * Checks the reward amounts as functions of production per second (ops), and the alert that
 * announces an amount. Each table row buys its production in a fresh world and calls one formula
 * through a small adapter, which gives formulas with different arguments a common signature. The
 * alert only displays: granting is left to its caller.
 */
#include "RewardWorld.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

struct FormulaCase {
    const char* name;
    Production production;
    std::function<double(RewardHelper&)> formula;
    double expected;
};

class RewardFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(RewardFormulaTest, GrowsWithTheOpsAboveItsFloor) {
    RewardWorld world;
    world.produce(GetParam().production);
    EXPECT_DOUBLE_EQ(GetParam().formula(world.game().rewardHelper()), GetParam().expected);
}

double accepted(RewardHelper& rewards) { return rewards.getFacebookAcceptedReward(); }
double adReward(RewardHelper& rewards) { return rewards.getAdRewardValue(2000); }
double offerReward(RewardHelper& rewards) { return rewards.getMaximumReward(4000, 3800); }

// The accepted figures match the larger of 2000 and 1800 * ops: five auto feeders make 0.5, so 900
// loses to the floor, while 2 gives 3600. The other two match the larger of the base and 3800 *
// ops: 0.5 gives 1900, under 2000, and 1 gives 3800, which beats 2000 but not 4000.
INSTANTIATE_TEST_SUITE_P(Figures, RewardFormulaTest,
                         ::testing::Values(FormulaCase{"AcceptedWithoutOps", {}, accepted, 2000},
                                           FormulaCase{"AcceptedBelowTheFloor", {0, 5, 0}, accepted, 2000},
                                           FormulaCase{"AcceptedAboveTheFloor", {2, 0, 0}, accepted, 3600},
                                           FormulaCase{"AdRewardBelowItsBase", {0, 5, 0}, adReward, 2000},
                                           FormulaCase{"AdRewardAboveItsBase", {1, 0, 0}, adReward, 3800},
                                           FormulaCase{"OfferAboveItsBase", {2, 0, 0}, offerReward, 7600},
                                           FormulaCase{"OfferBelowItsBase", {1, 0, 0}, offerReward, 4000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NativeRewardTest, ShowsTheAmountWithOneButtonThatDoesNothingElse) {
    RewardWorld world;
    world.game().rewardHelper().showNativeReward(2700);
    engine::Alerts& alerts = world.alerts();
    ASSERT_TRUE(alerts.isShowing());
    EXPECT_EQ(alerts.frontTitle(), "Bravo!");
    EXPECT_EQ(alerts.frontButtonCount(), 1);
    const double before = world.total();
    alerts.press(1);
    EXPECT_FALSE(alerts.isShowing());
    EXPECT_EQ(world.total(), before) << "the caller grants it";
}

} // namespace
} // namespace vorpido::testing
