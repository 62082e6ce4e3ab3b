// Rotating backups of the save: once per day of play and at the first start
// of each version, the newest five kept, each a sound copy of the save.
#include "game/app/models/saveBackups.hpp"
#include "ModelWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

// Simulates days of play by starting and quitting the game again and again on one saved folder,
// each time with a chosen calendar time and app version. Every start runs in a world of its own on
// a copy of that folder, and its files are copied back after the quit, so backups pile up as they
// would on a device. The tests then judge the folder by file names, which carry the time and
// version of each backup. All times are in seconds.
constexpr int64_t kDay = 86400;
// The integer division drops the time of day, leaving a whole number of days, and half a day is
// added. Times a little before or after noon therefore stay within one UTC day.
constexpr int64_t kNoon = 1'700'000'000 / kDay * kDay + kDay / 2;

class SaveBackups : public ::testing::Test {
protected:
    // Backup names carry the local date; these cases are written in UTC.
    static void SetUpTestSuite() {
        // Has to be set before the first backup is named, or the expected names would shift with
        // the machine's time zone.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // One start and quit of the game on the shared save, at `calendar`
    // with `version`, adding `gathered` to the total.
    void play(int64_t calendar, const std::string& version = "1.0", double gathered = 10) {
        TestGameOptions options;
        options.calendarAtLaunch = calendar;
        options.adjustDevice = [&](engine::DeviceProfile& device) { device.appVersion = version; };
        ModelWorld world(save.path(), options);
        world.startModels();
        world.game().objectModel().addObjectCount(gathered);
        // The quit writes the gathered amount to the file, so it must come before the files are
        // copied back.
        world.quit();
        world.copySavedGameTo(save.path());
    }
    std::vector<std::string> backups() const {
        std::vector<std::string> names;
        // A missing backups folder yields an empty list here instead of an exception.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(save.path() / "backups", ignored))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. The names begin with date and time, so sorting them puts
        // the oldest first.
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryDirectory save;
};

TEST_F(SaveBackups, OneADayOfPlayAndOneAtTheFirstStartOfAVersion) {
    play(kNoon);
    EXPECT_TRUE(backups().empty()) << "a first start has nothing to back up";
    play(kNoon + 60);
    play(kNoon + 120);
    EXPECT_EQ(backups(), (std::vector<std::string>{"data-000001-20231114-120100-v1.0.db"}));
    play(kNoon + 180, "1.1");
    play(kNoon + kDay);
    EXPECT_EQ(backups(),
              (std::vector<std::string>{"data-000001-20231114-120100-v1.0.db", "data-000002-20231114-120300-v1.1.db",
                                        "data-000003-20231115-120000-v1.0.db"}));
}

TEST_F(SaveBackups, TheNewestFiveAreKeptAndEachHoldsTheSaveAsItWasLeft) {
    for (int day = 0; day < 8; ++day) play(kNoon + day * kDay);
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept.front(), "data-000003-20231117-120000-v1.0.db");
    EXPECT_EQ(kept.back(), "data-000007-20231121-120000-v1.0.db");
    RawDatabase newest(save.path() / "backups" / kept.back());
    EXPECT_EQ(newest.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(newest.number("SELECT totalObject FROM objectTable"), 70) << "seven starts before it";
}

TEST_F(SaveBackups, BackupsDatedInTheFutureMakeWayForTheDaysOfPlay) {
    play(kNoon);
    for (int day = 1; day <= 5; ++day) play(kNoon + (400 + day) * kDay); // a clock a year ahead
    for (int day = 0; day < 5; ++day) {
        play(kNoon + day * kDay + 60);
        EXPECT_EQ(backups().size(), 5u);
        EXPECT_EQ(saveBackups::list(save.path()).front().filename().string().substr(12, 8),
                  std::to_string(20231114 + day))
            << "the backup of day " << day << " is made and kept";
    }
    for (const auto& name : backups()) EXPECT_EQ(name.find("-2024"), std::string::npos) << name;
}

TEST_F(SaveBackups, ALongSessionBacksUpWhenANewDayBegins) {
    play(kNoon);
    play(kNoon + 60);
    TestGameOptions options;
    options.calendarAtLaunch = kNoon + kDay / 2 - 5 * 60; // five to midnight
    ModelWorld world(save.path(), options);
    world.startModels();
    world.test.advance(9 * 60 * 1000);
    EXPECT_EQ(saveBackups::list(world.test.dataDir()).size(), 1u) << "not before the day ends";
    world.test.advance(2 * 60 * 1000);
    const auto made = saveBackups::list(world.test.dataDir());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made.front().filename(), "data-000002-20231115-000500-v1.0.db");
}

TEST_F(SaveBackups, TheUnreadableSaveAlertNamesTheNewestBackup) {
    play(kNoon);
    play(kNoon + 60);
    std::ofstream(save.path() / "data.db", std::ios::trunc) << "this is not a database\n";
    TestGameOptions options;
    options.calendarAtLaunch = kNoon + 120;
    ModelWorld world(save.path(), options);
    std::ostringstream trace;
    world.game().runtime.trace().setOutput(&trace);
    world.startModels();
    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Saved game unreadable");
    const std::string newest = (world.test.dataDir() / "backups" / "data-000001-20231114-120100-v1.0.db").string();
    EXPECT_NE(trace.str().find("--import-save " + newest + " restores it"), std::string::npos) << trace.str();
}

} // namespace
} // namespace vorpido::testing
