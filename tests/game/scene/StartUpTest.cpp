/*
 * Checks the state right after start-up and the rule for counting runs. StartedGame runs the init
 * sequence and then dispatches the start event, so the scene, database, language and first run
 * count are in place before a test's first step. Later resumes add to the run count only after a
 * long enough absence.
 */
#include "StartedGame.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/support/I18n.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using engine::SystemEventType;

TEST(StartUpTest, EntersTheGameSceneWithTheModelsReady) {
    StartedGame started;
    engine::Scenes& scenes = started.test.runtime().scenes();
    ASSERT_NE(scenes.current(), nullptr);
    EXPECT_EQ(scenes.current()->name(), "gameController");
    EXPECT_EQ(started.game().i18n().getLanguage(), "en");
    EXPECT_TRUE(std::filesystem::exists(started.test.dataDir() / "data.db"));
    EXPECT_EQ(started.game().settingsModel().getRunCount(), 1) << "the start event counts";
}

TEST(StartUpTest, TheBackKeyIsHandledAndOtherKeysAreNot) {
    StartedGame started;
    // press returns what the key-down dispatch reported, so true means that the game took the key.
    EXPECT_TRUE(started.press("back"));
    EXPECT_FALSE(started.press("x"));
}

TEST(StartUpTest, TheSimulatorStartsNoAnalytics) {
    TestGameOptions device;
    device.adjustDevice = [](engine::DeviceProfile& profile) { profile.isSimulator = true; };
    StartedGame simulator(device);
    EXPECT_TRUE(simulator.test.analytics->calls.empty());

    // The counterpart with the default device shows that the log does fill, so the empty one above
    // means something.
    StartedGame phone;
    ASSERT_FALSE(phone.test.analytics->calls.empty());
    EXPECT_EQ(phone.test.analytics->calls.front(), "analytics start usage");
}

struct ResumeCase {
    const char* name;
    bool suspendFirst;
    int64_t awaySeconds;
    int runCount;
};

class LongSuspendTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(LongSuspendTest, OnlyAResumeAfterMoreThanThirtySecondsCounts) {
    const ResumeCase& c = GetParam();
    StartedGame started;
    started.advance(1000);
    if (c.suspendFirst) started.test.dispatch(SystemEventType::ApplicationSuspend);
    started.test.runtime().scheduler().moveCalendar(c.awaySeconds);
    started.test.dispatch(SystemEventType::ApplicationResume);
    EXPECT_EQ(started.game().settingsModel().getRunCount(), c.runCount);
}

// The limit is exclusive: 30 seconds away leave the count at 1, 31 raise it to 2. Without a
// suspend the stored time is still 0, so the gap is the whole calendar time and the resume counts
// although no time was spent away.
INSTANTIATE_TEST_SUITE_P(Resumes, LongSuspendTest,
                         ::testing::Values(ResumeCase{"thirtySeconds", true, 30, 1},
                                           ResumeCase{"thirtyOneSeconds", true, 31, 2},
                                           ResumeCase{"noSuspendBefore", false, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
