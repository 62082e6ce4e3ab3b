#include "StartedGame.hpp"
#include "engine/services/fake/FakeAudio.hpp"
#include "game/app/components/targetBar.hpp"
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/components/wave.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/statisticModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorpido::testing {
namespace {

using engine::TouchPhase;

// The sounds played, without the loading of their files.
std::vector<std::string> soundsPlayed(const engine::fake::FakeAudio& audio) {
    std::vector<std::string> sounds;
    for (const auto& call : audio.calls)
        if (call.starts_with("sound ")) sounds.push_back(call);
    return sounds;
}

// Taps ten a second until the combo reaches `multiplier`.
void tapUpToCombo(StartedGame& started, int multiplier) {
    // The multiplier is read before each tap, so a combo of 1 is met without any tap.
    while (started.game().objectModel().multiplierPerTap() < multiplier) {
        started.tapGiantObject();
        started.advance(100);
    }
}

// The fever bar's steps, taken at once instead of waiting for its timers.
void runFeverBarUntil(TimerMultiplierBar& bar, bool fever) {
    while (bar.isFever() != fever) fever ? bar.countdown() : bar.countUp();
}

// The state to set up before one tap, and the number of objects that this tap must add.
struct YieldCase {
    const char* name;
    int combo;
    bool fever;
    int superFeederLevel;
    double expected;
};

class TapYieldTest : public ::testing::TestWithParam<YieldCase> {};

TEST_P(TapYieldTest, IsComboTimesFeverTimesItemMultiplier) {
    const YieldCase& c = GetParam();
    StartedGame started;
    Game& game = started.game();
    started.buy(2, c.superFeederLevel);
    tapUpToCombo(started, c.combo);
    // Fever comes last, after the combo taps have let time pass. The clock then stands still until
    // the measured tap, so the bar's timers cannot end the fever in between.
    if (c.fever) runFeverBarUntil(game.timerMultiplierBar(), true);
    // Read after the set-up, because the purchases and the combo taps have already moved these
    // counters.
    const double total = game.objectModel().getTotalObjectCount();
    const double fingerProd = game.statisticModel().getNumber("fingerProd");
    const double fingerClick = game.statisticModel().getNumber("fingerClick");
    const double target = game.targetBar().currentValue();

    started.tapGiantObject();

    EXPECT_EQ(game.objectModel().getTotalObjectCount() - total, c.expected);
    EXPECT_EQ(game.statisticModel().getNumber("fingerProd") - fingerProd, c.expected);
    // The total and fingerProd grow by the yield, while fingerClick and the target bar count the
    // tap itself: a tap worth 120 objects still adds 1 to each.
    EXPECT_EQ(game.statisticModel().getNumber("fingerClick") - fingerClick, 1);
    EXPECT_EQ(game.targetBar().currentValue() - target, 1);
}

// The factors multiply. Fever gives 10 and each superFeeder level doubles, so three levels give 2
// * 2 * 2 = 8, and combo 3 in fever with two levels gives 3 * 10 * 4 = 120.
INSTANTIATE_TEST_SUITE_P(Taps, TapYieldTest,
                         ::testing::Values(YieldCase{"plain", 1, false, 0, 1}, YieldCase{"fever", 1, true, 0, 10},
                                           YieldCase{"superFeeder", 1, false, 3, 8},
                                           YieldCase{"comboFeverAndFeeder", 3, true, 2, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TapTest, ATapDropsOneObjectShowsOneRisingTextAndClicks) {
    StartedGame started;
    const std::size_t children = started.view().gameView()->children().size();
    started.test.audio->calls.clear();
    started.tapGiantObject();
    EXPECT_EQ(started.regularFalling(), 1);
    EXPECT_EQ(started.view().gameView()->children().size(), children + 1) << "one rising text";
    const auto sounds = soundsPlayed(*started.test.audio);
    ASSERT_EQ(sounds.size(), 1u);
    const std::string& sound = sounds[0];
    // Which of the two clicks plays is left to chance, so either one is right.
    EXPECT_TRUE(sound == "sound app/assets/vorp/audios/click.mp3" || sound == "sound app/assets/vorp/audios/click2.mp3")
        << sound;
}

TEST(TapTest, TheRareClickComesAboutTwiceInAHundred) {
    StartedGame started;
    started.test.audio->calls.clear();
    int rare = 0;
    // At 2 in 100, 2000 taps give about 40 rare clicks with a standard deviation near 6. The
    // bounds 15 and 70 lie about four deviations or more away, so chance alone hardly ever breaks
    // the test.
    for (int i = 0; i < 2000; ++i) started.tapGiantObject();
    for (const auto& sound : soundsPlayed(*started.test.audio)) rare += sound.ends_with("click2.mp3");
    EXPECT_GT(rare, 15);
    EXPECT_LT(rare, 70);
}

TEST(TapTest, OnlyTheBeginningOfATouchOnTheGiantObjectCounts) {
    StartedGame started;
    Game& game = started.game();
    const engine::Point giant = StartedGame::centreOf(*started.view().giantObject());

    // Begins beside it, then moves onto it.
    started.touch(TouchPhase::Began, {giant.x, giant.y + 150});
    // Sliding onto the object and lifting the finger there must yield nothing, because only the
    // Began phase is looked at.
    started.touch(TouchPhase::Moved, giant);
    started.touch(TouchPhase::Ended, giant);
    EXPECT_EQ(game.objectModel().getTotalObjectCount(), 0);

    // Begins on it and lasts.
    started.touch(TouchPhase::Began, giant);
    // Neither holding for two seconds nor the move and release after it may add to the one click
    // that Began has counted.
    started.advance(2000);
    started.touch(TouchPhase::Moved, {giant.x + 30, giant.y});
    started.touch(TouchPhase::Ended, {giant.x + 30, giant.y});
    EXPECT_EQ(game.statisticModel().getNumber("fingerClick"), 1);
}

TEST(TapTest, TenTapsRaiseTheMultiplierToTwo) {
    StartedGame started;
    for (int i = 0; i < 9; ++i) started.tapGiantObject();
    // Checked after nine taps as well, which pins the step to the tenth tap exactly.
    EXPECT_EQ(started.game().objectModel().multiplierPerTap(), 1);
    started.tapGiantObject();
    EXPECT_EQ(started.game().objectModel().multiplierPerTap(), 2);
}

TEST(TapTest, TheThousandthTapReleasesTheShowerOfTenPremiumObjects) {
    StartedGame started;
    Game& game = started.game();
    // Fills the bar to one short of a thousand, so that a single tap completes it without the
    // drops and the combo of 999 real ones.
    game.targetBar().addCurrentValue(999, [] {});
    started.test.audio->calls.clear();
    // Counts from the recorded calls anew at each use, since the list grows as time advances.
    const auto premiumDrops = [&] {
        const auto sounds = soundsPlayed(*started.test.audio);
        return std::count(sounds.begin(), sounds.end(), "sound app/assets/vorp/audios/premium.mp3");
    };
    started.tapGiantObject();
    EXPECT_EQ(game.targetBar().currentValue(), 0);
    started.advance(499);
    EXPECT_EQ(premiumDrops(), 0) << "the first falls after 500 ms";
    // 499 and 6000 - 499 add up to 6000 ms since the tap, by which time all ten must have fallen.
    started.advance(6000 - 499);
    // The random drops of these 6 seconds may add up to three.
    EXPECT_GE(premiumDrops(), 10);
    EXPECT_LE(premiumDrops(), 13);
}

// The controller and the wave each report the fever for themselves. The bar is stepped into fever
// and out again, and both must follow at once, without the clock moving.
TEST(FeverTest, TheFeverActionsFollowTheBar) {
    StartedGame started;
    Game& game = started.game();
    started.test.audio->calls.clear();
    runFeverBarUntil(game.timerMultiplierBar(), true);
    EXPECT_TRUE(started.controller().isFever());
    EXPECT_TRUE(game.wave().isFeverStarted());
    // The whole list is compared, so the start of the fever plays this sound once and no other.
    EXPECT_EQ(soundsPlayed(*started.test.audio), std::vector<std::string>{"sound app/assets/vorp/audios/fever.mp3"});
    runFeverBarUntil(game.timerMultiplierBar(), false);
    EXPECT_FALSE(started.controller().isFever());
    EXPECT_FALSE(game.wave().isFeverStarted());
}

} // namespace
} // namespace vorpido::testing
