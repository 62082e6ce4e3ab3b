// The object ledger: totals with fractions, the save rhythm, one-second
// windows, the combo rule on the virtual clock, and premium values.
#include "game/app/models/objectModel.hpp"
#include "ModelWorld.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/keys.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Drives the ledger on a virtual clock, so that saves, tap windows and combo decay happen exactly
// when a test advances time. Amounts enter through addObjectCount and stay in memory until a
// five-second tick, a suspend or an exit writes them, which a raw connection then confirms.
// Closing a window with getAndResetOps fixes the tap rate that later taps are judged by. Because
// that is a separate call from advancing the clock, the combo tests can build up a multiplier with
// no time passing and so without decay.
class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.startModels();
        ledger().setDisplay({
            .totalChanged = [this](double total) { shownTotals.push_back(total); },
            .risingText =
                [this](double amount, const UprisingTextOptions& options) {
                    risingTexts.emplace_back(amount, options.isCenter);
                },
        });
    }
    ObjectModel& ledger() { return world.game().objectModel(); }
    // The second argument asks for a rising text and the third marks the amount as a tap. Without
    // that third flag the amount would count as production but not move the combo.
    void tap() { ledger().addObjectCount(1, false, true); }
    void taps(int count) {
        for (int i = 0; i < count; ++i) tap();
    }
    // A one-second window with `count` taps in it, closed as the game scene does.
    void windowOfTaps(int count) {
        taps(count);
        ledger().getAndResetOps();
    }
    // Reads through its own connection, so it sees what has been committed and not what the ledger
    // still holds in memory.
    double savedTotal() { return RawDatabase(world.databaseFile()).number("SELECT totalObject FROM objectTable"); }

    ModelWorld world;
    std::vector<double> shownTotals;
    std::vector<std::pair<double, bool>> risingTexts;
};

// The fractions add up to 10.8, still shown as 10, and then to 11.1, shown as 11. Rounding each
// addition, or saving the displayed whole number, would lose the 0.1 expected in the file.
TEST_F(ObjectModelTest, TotalIsTheWholePartAndTheFileKeepsTheFraction) {
    ledger().addObjectCount(10);
    world.test.advance(5000);
    ledger().addObjectCount(0.4);
    ledger().addObjectCount(0.4);
    EXPECT_EQ(ledger().getTotalObjectCount(), 10);
    ledger().addObjectCount(0.3);
    EXPECT_EQ(ledger().getTotalObjectCount(), 11);
    world.test.advance(5000);
    EXPECT_DOUBLE_EQ(savedTotal(), 11.1);
    EXPECT_EQ(ledger().getTotalObjectCount(), 11);
}

TEST_F(ObjectModelTest, SaveReachesTheFileWithinFiveSecondsAndReportsTheScore) {
    ledger().addObjectCount(1200);
    world.test.advance(4999);
    EXPECT_EQ(savedTotal(), 0);
    world.test.advance(1);
    EXPECT_EQ(savedTotal(), 1200);
    const auto scores = world.scores();
    EXPECT_NE(std::find(scores.begin(), scores.end(),
                        engine::traceline::score(world.leaderboardId(&Keys::Leaderboard::MOSTCOIN), 1200).text()),
              scores.end());
}

TEST_F(ObjectModelTest, SaveRhythmDoesNotDependOnTheTappingRate) {
    for (int tapsPerSecond : {0, 1, 60}) {
        world.test.advance(5000 - std::fmod(world.game().runtime.scheduler().nowMs(), 5000.0));
        const auto before = world.game().dbModel().statementCount();
        for (int second = 0; second < 5; ++second) {
            const auto quiet = world.game().dbModel().statementCount();
            taps(tapsPerSecond);
            EXPECT_EQ(world.game().dbModel().statementCount(), quiet) << "a tap issues no statement";
            world.test.advance(second < 4 ? 1000 : 999);
        }
        EXPECT_EQ(world.game().dbModel().statementCount(), before) << "nothing is saved before the tick";
        world.test.advance(1);
        // One transaction: the ledger's update and the statistics' update, then the ledger's read.
        EXPECT_EQ(world.game().dbModel().statementCount() - before, 5u) << tapsPerSecond << " taps a second";
    }
}

TEST_F(ObjectModelTest, QuittingSavesWhatIsStillInMemory) {
    ledger().addObjectCount(123);
    // Well short of the five-second tick, so the exit event has to do the saving.
    world.test.advance(2000);
    world.quit();
    EXPECT_EQ(savedTotal(), 123);
}

// A phone may kill a suspended game without another word.
TEST_F(ObjectModelTest, SuspendingSavesTheLedgerAndTheStatistics) {
    ledger().addObjectCount(123);
    world.game().statisticModel().addNumber("fingerClick", 4);
    world.test.advance(2000);
    world.test.dispatch(engine::SystemEventType::ApplicationSuspend);
    // Closing the database straight after the suspend leaves no later save that could have written
    // these values.
    world.crash();
    EXPECT_EQ(savedTotal(), 123);
    EXPECT_EQ(RawDatabase(world.databaseFile()).number("SELECT fingerClick FROM statisticTable"), 4);
}

TEST_F(ObjectModelTest, ACrashLosesOnlyTheChangesSinceTheLastSave) {
    ledger().addObjectCount(100);
    world.test.advance(5000);
    ledger().addObjectCount(7);
    world.crash();
    // The new run starts from copied files, so the 7 held in the first world's memory cannot reach
    // it.
    ModelWorld next(world.test.dataDir());
    next.startModels();
    EXPECT_EQ(next.game().objectModel().getTotalObjectCount(), 100);
}

// A write the file refuses (a full disk, a lock) must not lose what it carried.
TEST_F(ObjectModelTest, ARefusedSaveKeepsItsDeltaForTheNextTick) {
    ledger().addObjectCount(100);
    world.test.advance(5000);
    RawDatabase(world.databaseFile())
        .run("CREATE TRIGGER refuse BEFORE UPDATE ON objectTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ledger().addObjectCount(25);
    world.test.advance(5000);
    // The refused update leaves 100 in the file while the ledger goes on showing 100 + 25. Once
    // the trigger is gone the 25 must be written exactly once: forgetting it would give 100,
    // adding it twice 150.
    EXPECT_EQ(savedTotal(), 100);
    EXPECT_EQ(ledger().getTotalObjectCount(), 125);

    RawDatabase(world.databaseFile()).run("DROP TRIGGER refuse");
    world.test.advance(5000);
    EXPECT_EQ(savedTotal(), 125);
    EXPECT_EQ(ledger().getTotalObjectCount(), 125);
}

TEST_F(ObjectModelTest, ChangesRedrawTheTotalAndShowRisingTextsOnlyWhenAsked) {
    ledger().addObjectCount(5);
    ledger().addObjectCount(7, true);
    EXPECT_EQ(shownTotals, (std::vector<double>{5, 12}));
    ASSERT_EQ(risingTexts.size(), 1u);
    EXPECT_EQ(risingTexts[0], std::make_pair(7.0, true));
}

TEST_F(ObjectModelTest, WindowsCountOnlyProduction) {
    ledger().addObjectCount(30);
    ledger().addObjectCount(-20);                     // a purchase
    ledger().addObjectCount(500, false, false, true); // a reward outside the ops
    ledger().addObjectCount(2.5);
    // 30 + 2.5: the purchase and the reward stay out of the window. The reward does count as
    // produced, which gives 30 - 20 + 500 + 2.5 = 512.5. The empty window that follows must not
    // lower the stored highest value.
    EXPECT_EQ(ledger().getAndResetOps(), 32.5);
    EXPECT_EQ(ledger().getAndResetOps(), 0);
    EXPECT_EQ(world.game().statisticModel().getNumber("highestOps"), 32.5);
    EXPECT_EQ(world.game().statisticModel().getNumber("objectProd"), 512.5) << "spending lowers objects produced";
    EXPECT_EQ(world.game().statisticModel().getNumber("yourObject"), 510) << "the total before the last change";
}

// At multiplier 1 the tap rate does not matter, so ten taps three seconds apart are enough. A
// decay is scheduled with the multiplier in force when the tap arrives; the tenth arrives at 1, so
// the new 2 holds for ten seconds. The next tap arrives at 2 and starts a decay of 2000 / 5 = 400
// ms.
TEST_F(ObjectModelTest, TenTapsAtAnyPaceStepUpToTwoWithNoDecayPending) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ledger().multiplierPerTap(), 1);
        tap();
        world.test.advance(3000);
        ledger().getAndResetOps();
    }
    EXPECT_EQ(ledger().multiplierPerTap(), 2);
    world.test.advance(10000);
    EXPECT_EQ(ledger().multiplierPerTap(), 2) << "the step-up tap came at 1 and started no decay";
    tap();
    world.test.advance(399);
    EXPECT_EQ(ledger().multiplierPerTap(), 2);
    world.test.advance(1);
    EXPECT_EQ(ledger().multiplierPerTap(), 1);
}

TEST_F(ObjectModelTest, ATapQualifiesOnlyAtTheTapRateOfItsMultiplier) {
    struct Case {
        int multiplier;
        int previousWindow; // taps in the window before the probe
        bool counts;
    };
    // The required rates are 5, 9 and 12 taps in the last closed window for multipliers 2, 3 and
    // 4. Each pair tests one tap below the limit and the limit itself.
    const Case cases[] = {{2, 4, false}, {2, 5, true}, {3, 8, false}, {3, 9, true}, {4, 11, false}, {4, 12, true}};
    for (const auto& c : cases) {
        ModelWorld fresh;
        fresh.startModels();
        auto& ledger = fresh.game().objectModel();
        // Windows closed with no time passing: no decay can fire.
        while (ledger.multiplierPerTap() < c.multiplier) {
            // Stops at the tap that reaches the wanted multiplier. The probe then adds at most 13
            // taps, too few for the next step up, so the multiplier stays put while the counter is
            // compared.
            for (int i = 0; i < 12 && ledger.multiplierPerTap() < c.multiplier; ++i)
                ledger.addObjectCount(1, false, true);
            ledger.getAndResetOps();
        }
        for (int i = 0; i < c.previousWindow; ++i) ledger.addObjectCount(1, false, true);
        ledger.getAndResetOps();
        const int counter = ledger.upgradeCounter();
        ledger.addObjectCount(1, false, true);
        EXPECT_EQ(ledger.upgradeCounter() - counter, c.counts ? 1 : 0)
            << "multiplier " << c.multiplier << ", " << c.previousWindow << " taps before";
    }
}

TEST_F(ObjectModelTest, StepUpThresholdsAndTheTop) {
    // Windows of 12 taps keep every tap qualifying at every multiplier.
    auto qualifyingTapsToLeave = [this] {
        const int multiplier = ledger().multiplierPerTap();
        int count = 0;
        while (ledger().multiplierPerTap() == multiplier && count < 1000) {
            tap();
            if (++count % 12 == 0) ledger().getAndResetOps();
        }
        return count;
    };
    // Ten of these taps reach multiplier 2. The other two find no earlier window to qualify them,
    // so they add nothing and the next step still takes the full 30.
    windowOfTaps(12);
    EXPECT_EQ(ledger().multiplierPerTap(), 2);
    EXPECT_EQ(qualifyingTapsToLeave(), 30);
    EXPECT_EQ(qualifyingTapsToLeave(), 50);
    EXPECT_EQ(qualifyingTapsToLeave(), 70);
    EXPECT_EQ(ledger().multiplierPerTap(), 5);
    const int counter = ledger().upgradeCounter();
    // At the top the counter runs on without causing a step or being reset.
    taps(200);
    EXPECT_EQ(ledger().multiplierPerTap(), 5);
    EXPECT_EQ(ledger().upgradeCounter(), counter + 200);
}

TEST_F(ObjectModelTest, DecayFallsOneStepAtATimeWithDoublingDelays) {
    while (ledger().multiplierPerTap() < 5) windowOfTaps(12);
    windowOfTaps(12);
    auto& scheduler = world.game().runtime.scheduler();
    tap();
    const double tappedAt = scheduler.nowMs();
    // The counter must be above 0 here, or finding it at 0 after each fall would not show that the
    // fall reset it.
    ASSERT_GT(ledger().upgradeCounter(), 0);
    // Takes times measured from the tap, so the fractional delays do not add up rounding errors
    // from step to step.
    auto advanceTo = [&](double ms) { world.test.advance(tappedAt + ms - scheduler.nowMs()); };
    // 2000/12 ms at 5, then each delay twice the one before.
    const double fallsAt[] = {2000.0 / 12, 6000.0 / 12, 14000.0 / 12, 30000.0 / 12};
    for (int step = 0; step < 4; ++step) {
        advanceTo(fallsAt[step] - 1);
        EXPECT_EQ(ledger().multiplierPerTap(), 5 - step);
        advanceTo(fallsAt[step] + 1);
        EXPECT_EQ(ledger().multiplierPerTap(), 4 - step);
        EXPECT_EQ(ledger().upgradeCounter(), 0);
    }
    world.test.advance(60000);
    EXPECT_EQ(ledger().multiplierPerTap(), 1);
}

TEST_F(ObjectModelTest, ATapReplacesTheDecayChainAtTheDelayOfItsMultiplier) {
    while (ledger().multiplierPerTap() < 3) windowOfTaps(12);
    tap(); // multiplier 3: decay after 2000/9 ms
    world.test.advance(200);
    tap(); // restarts it
    world.test.advance(200);
    // 400 ms after the first tap its own decay, due at 222 ms, would long have fired had the
    // second tap not cancelled it. Another 23 ms makes 223 since the second tap, just past the
    // limit.
    EXPECT_EQ(ledger().multiplierPerTap(), 3);
    world.test.advance(23);
    EXPECT_EQ(ledger().multiplierPerTap(), 2);
}

TEST_F(ObjectModelTest, FeverMultipliesTheTapMultiplier) {
    while (ledger().multiplierPerTap() < 3) windowOfTaps(12);
    EXPECT_EQ(ledger().getMultiplierPerTap(false), 3);
    // Fever is a factor of ten on top of the combo: 3 becomes 30.
    EXPECT_EQ(ledger().getMultiplierPerTap(true), 30);
}

TEST_F(ObjectModelTest, PremiumValueFollowsTheOpsWithAFloor) {
    struct Case {
        int autoFeederLevels; // 0.1 ops each
        double value;
    };
    // 100 levels make 10 ops and a value of 2300. With 0 and 0.5 ops the value rests on the floor
    // of 200.
    for (const Case c : {Case{0, 200}, Case{5, 200}, Case{100, 2300}}) {
        ModelWorld fresh;
        fresh.startModels();
        RawDatabase(fresh.databaseFile())
            .run("UPDATE itemTable SET level = " + std::to_string(c.autoFeederLevels) + " WHERE id = 3");
        fresh.game().itemModel().refreshItemEffect();
        EXPECT_NEAR(fresh.game().objectModel().getPremiumValue(), c.value, 1e-9) << c.autoFeederLevels << " levels";
    }
}

} // namespace
} // namespace vorpido::testing
