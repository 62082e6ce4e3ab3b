#include "RewardWorld.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/fake/FakeAds.hpp"
#include "engine/services/fake/FakeSystem.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

constexpr int64_t kLaunch = 1'700'000'000; // 800 seconds into a period of 1200

// Ad link requests and alerts of the install-offer cycle.
class InstallOfferTest : public ::testing::Test {
protected:
    InstallOfferTest() {
        world.produce({1, 5, 0}); // 1.5 per second
        // The lambda reads linkAnswer when a request arrives, so a test can still swap the answer
        // after the fixture is built.
        ads().replies.answerWith = [this](const std::string& call) {
            if (call == "ad link revmob") return linkAnswer;
            return engine::AdEvent{{}, "init", false, {}};
        };
    }
    engine::fake::FakeAds& ads() { return *world.started.test.ads; }
    int linkRequests() {
        return static_cast<int>(std::count(ads().calls.begin(), ads().calls.end(), "ad link revmob"));
    }
    // Runs the clock to `seconds` after launch.
    void runTo(double seconds) {
        // advance takes a distance but `seconds` is a point on the scheduler's clock, so the time
        // already run is subtracted: going from 400.1 to 1600 advances 1,199,900 ms.
        world.started.advance(seconds * 1000 - world.started.test.runtime().scheduler().nowMs());
    }
    double lastPopAd() { return world.game().settingsModel().record().value("lastPopAd", 0.0); }

    // Declared before world so that it is destroyed after it: the answering lambda held by world's
    // ad fake refers to this member.
    engine::AdEvent linkAnswer{{}, "received", false, R"({"url":"https://apps.example/moon"})"};
    RewardWorld world;
};

// The launch lies 800 seconds into a period, which leaves 1200 - 800 = 400 seconds.
TEST_F(InstallOfferTest, TheFirstOfferComesAtTheNextWholePeriodOfTheClock) {
    runTo(399.999);
    EXPECT_EQ(linkRequests(), 0);
    EXPECT_FALSE(world.alerts().isShowing());
    runTo(400.1);
    EXPECT_EQ(linkRequests(), 1);
    ASSERT_TRUE(world.alerts().isShowing());
    EXPECT_EQ(world.alerts().frontTitle(), "Want more food?");
    EXPECT_EQ(world.alerts().frontButtonCount(), 2);
}

TEST_F(InstallOfferTest, TheSecondButtonOpensTheLinkAndGrantsTheRewardTwoSecondsLater) {
    runTo(400.1);
    const double before = world.total();
    world.alerts().press(2);
    EXPECT_EQ(world.started.test.system->calls.back(), "url https://apps.example/moon opened");
    EXPECT_EQ(lastPopAd(), kLaunch + 400);
    // Production goes on during the two-second delay, so its two ticks are counted apart from the
    // reward.
    const double twoTicks = 2 * 1.5;
    world.started.advance(1999);
    EXPECT_DOUBLE_EQ(world.total(), before + twoTicks);
    world.started.advance(1);
    EXPECT_DOUBLE_EQ(world.total(), before + twoTicks + 2700) << "1.5 per second times 1800";
    // The new period runs from the press at 400.1, not from the due time of 400, so at 1600 it is
    // still a tenth of a second short.
    runTo(1600);
    EXPECT_EQ(linkRequests(), 1);
    runTo(1600.1);
    EXPECT_EQ(linkRequests(), 2) << "another period after the answer";
}

TEST_F(InstallOfferTest, TheFirstButtonWaitsAnotherPeriodWithoutAReward) {
    runTo(400.1);
    world.alerts().press(1);
    EXPECT_EQ(lastPopAd(), kLaunch + 400);
    runTo(1600.1);
    EXPECT_EQ(linkRequests(), 2);
    EXPECT_TRUE(world.alerts().isShowing());
}

TEST_F(InstallOfferTest, ADismissedAlertEndsTheCycleForTheRun) {
    const double earlierPopAd = lastPopAd();
    runTo(400.1);
    world.alerts().dismiss();
    // Runs past 1600.1, when a cycle that was still alive would have asked again.
    runTo(1700);
    EXPECT_EQ(linkRequests(), 1);
    EXPECT_FALSE(world.alerts().isShowing());
    EXPECT_EQ(lastPopAd(), earlierPopAd) << "nothing recorded";
}

TEST_F(InstallOfferTest, NoAdLinkEndsTheCycleSilently) {
    linkAnswer = {{}, "failed", true, {}};
    runTo(1700);
    EXPECT_EQ(linkRequests(), 1);
    EXPECT_FALSE(world.alerts().isShowing());
}

struct WaitCase {
    const char* name;
    int64_t suspendedBeforeLaunch; // the saved suspend time, seconds before the launch
    double firstWait;
};

class FirstOfferWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(FirstOfferWaitTest, IsWhatIsLeftOfThePeriodSinceTheSuspend) {
    TemporaryDirectory saved;
    {
        RewardWorld first;
        // The clock is moved before the suspend, so the saved time lies that far before the later
        // run's launch; -100 puts it 100 seconds after.
        first.away(-GetParam().suspendedBeforeLaunch);
        first.suspend();
        first.saveTo(saved.path());
    }
    RewardWorld later({}, saved.path());
    EXPECT_EQ(later.game().rewardHelper().firstAlertWait(), GetParam().firstWait);
}

// The wait is 1200 minus the elapsed time modulo 1200: 1201 leaves 1, hence 1199. The future case
// needs a floored modulo: -100 becomes 1100 and the wait 100, whereas C++'s % would keep -100 and
// give 1300.
INSTANTIATE_TEST_SUITE_P(Suspends, FirstOfferWaitTest,
                         ::testing::Values(WaitCase{"JustNow", 0, 1200}, WaitCase{"ASecondAgo", 1, 1199},
                                           WaitCase{"TwentyMinutesAndOneSecondAgo", 1201, 1199},
                                           WaitCase{"HalfAPeriodAgo", 600, 600}, WaitCase{"InTheFuture", -100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstOfferWaitTest, WithoutASuspendItIsTheNextWholePeriodOfTheClock) {
    RewardWorld world;
    EXPECT_EQ(world.game().rewardHelper().firstAlertWait(), 1200 - kLaunch % 1200);
}

} // namespace
} // namespace vorpido::testing
