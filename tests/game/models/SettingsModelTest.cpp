// The settings record: seeds, flag kinds, whole-record writes, restarts and
// damaged rows.
#include "game/app/models/settingsModel.hpp"
#include "ModelWorld.hpp"
#include "game/app/models/dbModel.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

// Reads row 1 of the settings table straight from the database file and parses its text, so the
// checks compare what was written and not what the model holds in memory.
Record storedSettings(ModelWorld& world) {
    return Record::parse(RawDatabase(world.databaseFile()).text("SELECT settings FROM settingsTable WHERE id = 1"));
}

TEST(SettingsModel, FirstStartSeedsTheRecord) {
    ModelWorld world;
    world.startModels();
    auto& settings = world.game().settingsModel();
    EXPECT_TRUE(settings.isVolumeOn());
    EXPECT_EQ(settings.getRunCount(), 0);
    EXPECT_EQ(settings.getCountdownValue(), 300);
    EXPECT_FALSE(settings.isFacebookLiked());
    EXPECT_FALSE(settings.isFacebookLogin());
    EXPECT_FALSE(settings.isTwitterPopupPost());
    const Record stored = storedSettings(world);
    // The test leaves the calendar alone after startModels, so the seeded time still equals the
    // current one.
    EXPECT_EQ(stored["lastPopAd"], world.game().runtime.scheduler().calendarSeconds());
    EXPECT_EQ(stored["isGCLogin"], 0);
    // The key is absent from the seeded record, yet isFacebookLiked() above gives false: a missing
    // flag reads as not set.
    EXPECT_FALSE(stored.contains("isFacebookLiked"));
}

TEST(SettingsModel, EverySetterWritesTheWholeRecordAndSurvivesARestart) {
    ModelWorld first;
    first.startModels();
    auto& settings = first.game().settingsModel();
    settings.setFacebookLogin();
    settings.setFacebookLiked();
    settings.setFacebookShared();
    settings.setFacebookPopupLiked();
    settings.setTwitterPopupPost();
    settings.setCountdownValue(42);
    settings.increaseRunCount();
    settings.increaseRunCount();
    settings.toggleVolume();
    // Moves the calendar on before the suspend time is taken, so the value read back after the
    // restart cannot be mistaken for the start time.
    first.game().runtime.scheduler().moveCalendar(600);
    settings.setSuspendTime();
    EXPECT_EQ(storedSettings(first), settings.record());
    // Ends the first run without an orderly quit. Whatever the second world finds in the same
    // directory must therefore have been written by the setters themselves.
    first.crash();

    ModelWorld second(first.test.dataDir());
    second.startModels();
    auto& again = second.game().settingsModel();
    EXPECT_TRUE(again.isFacebookLogin());
    EXPECT_TRUE(again.isFacebookLiked());
    EXPECT_TRUE(again.isFacebookShared());
    EXPECT_TRUE(again.isFacebookPopupLiked());
    EXPECT_TRUE(again.isTwitterPopupPost());
    EXPECT_EQ(again.getCountdownValue(), 42);
    EXPECT_EQ(again.getRunCount(), 2);
    // The seeded volume is on and was toggled once, so off is the value that must survive.
    EXPECT_FALSE(again.isVolumeOn());
    EXPECT_EQ(again.getSuspendTime(), first.game().runtime.scheduler().calendarSeconds());
}

TEST(SettingsModel, ToggleVolumeTwiceGivesItBack) {
    ModelWorld world;
    world.startModels();
    auto& settings = world.game().settingsModel();
    settings.toggleVolume();
    EXPECT_EQ(storedSettings(world)["isVolumeOn"], false);
    settings.toggleVolume();
    EXPECT_TRUE(settings.isVolumeOn());
    EXPECT_EQ(storedSettings(world)["isVolumeOn"], true);
}

// Rows written by hand into an existing table, read by a new run.
TEST(SettingsModel, StoredRowsAreReadByTheirKinds) {
    struct Case {
        std::string settingsText;
        bool facebookLogin;
        bool volumeOn;
        int runCount;
        double countdown;
    };
    const Case cases[] = {
        {R"({"isFacebookLogin":true,"isVolumeOn":false,"runCount":7,"countdownValue":12})", false, false, 7, 12},
        {R"({"isFacebookLogin":2,"isVolumeOn":true,"runCount":1})", false, true, 1, 300},
        {R"({"isFacebookLogin":1})", true, true, 0, 300},
        {"{not json", false, true, 0, 300},
        {"[1,2]", false, true, 0, 300},
    };
    for (const auto& c : cases) {
        ModelWorld first;
        first.startModels();
        first.game().dbModel().write("UPDATE settingsTable SET settings = ?1 WHERE id = 1", {c.settingsText});
        first.crash();

        ModelWorld second(first.test.dataDir());
        second.startModels();
        auto& settings = second.game().settingsModel();
        EXPECT_EQ(settings.isFacebookLogin(), c.facebookLogin) << c.settingsText;
        EXPECT_EQ(settings.isVolumeOn(), c.volumeOn) << c.settingsText;
        EXPECT_EQ(settings.getRunCount(), c.runCount) << c.settingsText;
        EXPECT_EQ(settings.getCountdownValue(), c.countdown) << c.settingsText;
        settings.increaseRunCount();
        EXPECT_EQ(storedSettings(second)["runCount"], c.runCount + 1) << "a repaired record is written whole";
    }
}

TEST(SettingsModel, ASecondStartResetsNothing) {
    ModelWorld first;
    first.startModels();
    first.game().settingsModel().increaseRunCount();
    // Taken before quit(), so the final comparison also covers anything quitting might write.
    const Record before = storedSettings(first);
    first.quit();

    ModelWorld second(first.test.dataDir());
    // Must come before startModels: with a day in between, a record seeded again would carry a
    // later lastPopAd, besides a run count of 0 instead of 1.
    second.game().runtime.scheduler().moveCalendar(86400);
    second.startModels();
    EXPECT_EQ(storedSettings(second), before);
}

} // namespace
} // namespace vorpido::testing
