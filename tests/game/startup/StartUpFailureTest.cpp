// A step of the start-up that fails is told to the player once, with what
// failed and where the saved game is; the game plays on and never writes the
// saved game for the rest of that run.
#include "LaunchedGame.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/Variant.hpp"
#include "tests/game/RawDatabase.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace fs = std::filesystem;
namespace {

// The shipped variant with one text missing from its table, as a packaging
// mistake would leave it.
Variant withoutText(const std::string& key) {
    Variant variant = findVariant(VORPIDO_GAME);
    // The capture `full` copies the original callable before this assignment replaces it. The
    // table is static because callers get a reference that must outlive the call; every call fills
    // that same table anew.
    variant.translations = [full = variant.translations, key]() -> const TranslationTable& {
        static TranslationTable table;
        table = full();
        table.erase(key);
        return table;
    };
    return variant;
}

struct FailureCase {
    std::string name;
    std::string missingText;
    std::string failingStep;
};

class StartUpFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    // A played game on disk: 1234 objects and one start.
    void SetUp() override {
        // The file is copied while `first` still exists, so the 1234 objects must be on disk by
        // the end of the exit event.
        LaunchedGame first;
        first.start();
        first.game().objectModel().addObjectCount(1234);
        first.test.advance(6000);
        first.test.dispatch(engine::SystemEventType::ApplicationExit);
        fs::copy_file(first.test.dataDir() / "data.db", saved_.path() / "data.db");
    }
    const fs::path savedGame() const { return saved_.path() / "data.db"; }

private:
    TemporaryDirectory saved_;
};

TEST_P(StartUpFailureTest, OneAlertSaysWhatAndWhereAndTheSaveIsNeverWritten) {
    const FailureCase& c = GetParam();
    // The game gets only a pointer to the variant, so the variant is declared first and outlives
    // `launched`.
    const Variant variant = withoutText(c.missingText);
    // copy_file throws if the target exists, so the save has to be in place before the start-up
    // creates a data.db of its own.
    LaunchedGame launched({.variant = &variant},
                          [&](const fs::path& documents) { fs::copy_file(savedGame(), documents / "data.db"); });
    launched.start();
    const fs::path file = launched.test.dataDir() / "data.db";

    engine::Alerts& alerts = launched.test.runtime().alerts();
    ASSERT_TRUE(alerts.isShowing());
    EXPECT_EQ(launched.alertTitles(), std::vector<std::string>{"Progress cannot be saved"});
    const std::string message = nlohmann::json::parse(launched.entries("alert ").at(0).substr(6))["message"];
    EXPECT_NE(message.find(c.failingStep + " could not start"), std::string::npos) << message;
    EXPECT_NE(message.find(c.missingText), std::string::npos) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    // Closes the alert, so that isShowing() near the end can only mean a second one.
    alerts.press(1);

    ASSERT_NE(launched.test.runtime().scenes().current(), nullptr);
    EXPECT_EQ(launched.test.runtime().scenes().current()->name(), "gameController") << "the game plays on";
    EXPECT_EQ(launched.game().objectModel().getTotalObjectCount(), 1234) << "what the save holds";
    // Leaves 1244 objects in memory, then lets time pass, suspends and exits. Had any of these
    // steps written the save, the file would no longer hold 1234.
    launched.game().objectModel().addObjectCount(10);
    launched.test.advance(10000);
    launched.suspend();
    launched.test.dispatch(engine::SystemEventType::ApplicationExit);
    EXPECT_FALSE(alerts.isShowing()) << "told once";

    // Reads the file itself, past the game. The run count of 1 comes from the first game's start;
    // this run's start event would have made it 2.
    RawDatabase raw(file);
    EXPECT_EQ(raw.number("SELECT totalObject FROM objectTable"), 1234);
    EXPECT_EQ(raw.number("SELECT json_extract(settings, '$.runCount') FROM settingsTable"), 1);
    for (const auto& entry : fs::directory_iterator(launched.test.dataDir()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

// One model and one helper fail, both at steps that come after dbModel and objectModel in the
// start-up sequence.
INSTANTIATE_TEST_SUITE_P(Steps, StartUpFailureTest,
                         ::testing::Values(FailureCase{"aModel", "yourpowerup", "statisticModel"},
                                           FailureCase{"aHelper", "ratetitle2", "rating"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vorpido::testing
