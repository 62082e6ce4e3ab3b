#include "RewardWorld.hpp"
#include "engine/services/fake/FakeSystem.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vorpido::testing {
namespace {

struct ClaimCase {
    const char* name;
    Production production;
    bool suspended;      // false: the first start, no suspend time yet
    int64_t awaySeconds; // negative: the clock was set back
    double claimed;
};

class OfflineClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(OfflineClaimTest, AResumeClaimsCappedTimeTimesOpsTimesFivePercentPerLevel) {
    const ClaimCase& c = GetParam();
    RewardWorld world;
    world.produce(c.production);
    if (c.suspended) world.suspend();
    world.away(c.awaySeconds);
    // Read after the calendar has moved and right before the resume, so the difference is the
    // claim alone.
    const double before = world.total();
    world.resume();
    EXPECT_DOUBLE_EQ(world.total() - before, c.claimed);
}

// With spoons giving 1 per second and each Night Feeder level 5 percent, an hour at level 2 is cut
// to 720 seconds: 720 * 10 * 0.10 = 720. Five minutes stay below the cap: 300 * 100 * 0.05 = 1500.
INSTANTIATE_TEST_SUITE_P(Figures, OfflineClaimTest,
                         ::testing::Values(ClaimCase{"AnHourIsCappedToTwelveMinutes", {10, 0, 2}, true, 3600, 720},
                                           ClaimCase{"FiveMinutes", {100, 0, 1}, true, 300, 1500},
                                           ClaimCase{"NoNightFeeder", {10, 0, 0}, true, 3600, 0},
                                           ClaimCase{"NoProduction", {0, 0, 2}, true, 3600, 0},
                                           ClaimCase{"FirstStart", {10, 0, 2}, false, 3600, 0},
                                           ClaimCase{"ClockSetBack", {10, 0, 2}, true, -600, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfflineClaimTest, AStartAfterARestartClaimsFromThePersistedSuspendTime) {
    TemporaryDirectory saved;
    {
        RewardWorld first;
        first.produce({10, 0, 2});
        first.suspend();
        first.saveTo(saved.path());
    }
    TestGameOptions later;
    later.calendarAtLaunch += 600;
    RewardWorld second(later, saved.path());
    // The whole total can be compared because buy grants the price of each level just before
    // spending it, so the first run saves no surplus.
    EXPECT_DOUBLE_EQ(second.total(), 600 * 10 * 10 / 100.0) << "the start event claimed it";
}

TEST(OfflineClaimTest, HandEditedLevelsThatMakeBothFactorsNegativeClaimNothing) {
    RewardWorld world;
    world.produce({10, 0, 2});
    world.suspend();
    world.game().dbModel().write("UPDATE itemTable SET level = -2 WHERE id IN (1, 5)");
    world.game().itemModel().refreshItemEffect();
    world.away(600);
    const double before = world.total();
    world.resume();
    EXPECT_EQ(world.total(), before);
}

// The suspend comes before the shop opens, so a suspend time is stored and 300 * 10 * 0.10 = 300
// would otherwise be due.
TEST(OfflineClaimTest, NoClaimWhileTheShopIsOpen) {
    RewardWorld world;
    world.produce({10, 0, 2});
    world.suspend();
    world.away(300);
    world.started.tap(*world.started.view().shopBtn());
    world.started.advance(500);
    const double before = world.total();
    world.resume();
    EXPECT_EQ(world.total(), before);
}

struct NotificationCase {
    const char* name;
    const char* device;
    int spoons;
    int badge;
};

class OfflineNotificationTest : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(OfflineNotificationTest, ASuspendReplacesTheCallBackInElevenHours) {
    const NotificationCase& c = GetParam();
    TestGameOptions options;
    options.device = c.device;
    RewardWorld world(options);
    world.produce({c.spoons, 0, 0});
    auto& system = *world.started.test.system;
    system.setBadgeNumber(2);
    // Drops what the set-up logged, so that the comparison below covers the lifecycle events
    // alone.
    system.calls.clear();
    world.suspend();
    world.resume();
    world.suspend();
    // 39600 seconds are 11 * 3600. The cancel has to precede the schedule, or it would remove the
    // new notification as well; the resume in between adds no call.
    EXPECT_EQ(system.calls,
              (std::vector<std::string>{
                  "notify cancelAll", "notify schedule 39600 You Night Feeder is getting full, come and claim it!",
                  "notify cancelAll", "notify schedule 39600 You Night Feeder is getting full, come and claim it!"}));
    ASSERT_EQ(system.notifications.size(), 1u);
    const engine::LocalNotification& scheduled = system.notifications.begin()->second;
    EXPECT_EQ(nlohmann::json::parse(scheduled.customData), nlohmann::json({{"msg", "Alarm"}}));
    EXPECT_EQ(scheduled.badge, c.badge);
}

// The badge starts at 2, so the iPhone case expects 2 + 1 = 3, while Android expects 0 whatever
// the current badge is.
INSTANTIATE_TEST_SUITE_P(Platforms, OfflineNotificationTest,
                         ::testing::Values(NotificationCase{"iPhoneRaisesTheBadge", "iphone5", 1, 3},
                                           NotificationCase{"AndroidHasNoBadge", "android-tall", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty log shows that cancelAll is skipped too, which is why the earlier notification
// survives.
TEST(OfflineNotificationTest, WithoutProductionNothingIsScheduledAndAnEarlierOneStays) {
    RewardWorld world;
    auto& system = *world.started.test.system;
    system.scheduleNotification({39600, "from an earlier run", "{}", 0});
    system.calls.clear();
    world.suspend();
    EXPECT_TRUE(system.calls.empty());
    EXPECT_EQ(system.notifications.size(), 1u);
}

} // namespace
} // namespace vorpido::testing
