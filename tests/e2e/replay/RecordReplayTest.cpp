// A window session recorded under a real display server and mouse, played
// again headless; and the folders a replay refuses.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) { return std::system(("command -v " + program + " >/dev/null").c_str()) == 0; }

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SessionOutput replay(const fs::path& folder, const fs::path& errors, const std::string& options = {}) {
    return runShellCommand(std::string(VORPIDO_BINARY) + " --replay '" + folder.string() + "' " + options + " 2>'" +
                               errors.string() + "'",
                           errors);
}

// What the save holds of the player's progress.
std::vector<std::string> progress(const fs::path& save) {
    RawDatabase db(save);
    return {db.text("SELECT totalObject FROM objectTable"), db.text("SELECT group_concat(level) FROM itemTable"),
            db.text("SELECT yourObject || ' ' || objectProd || ' ' || fingerClick || ' ' || fingerProd || ' ' || "
                    "powerUp || ' ' || objectAddic FROM statisticTable")};
}

TEST(RecordReplayTest, AWindowSessionPlaysAgainHeadlessToTheSameEnd) {
    if (!onPath("xvfb-run") || !onPath("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup test)";
    TemporaryDirectory dir;
    const fs::path recording = dir.path() / "recording";
    const std::string session =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1024x1280x24' "
                    "bash ") +
        VORPIDO_SOURCE_DIR "/tests/e2e/replay/window-session.sh " VORPIDO_BINARY " '" + (dir.path() / "data").string() +
        "' '" + recording.string() + "' ipad";
    const SessionOutput window =
        runShellCommand(session + " 2>'" + (dir.path() / "window.txt").string() + "'", dir.path() / "window.txt");
    ASSERT_EQ(window.status, 0) << fileText(dir.path() / "window.txt");

    const std::string script = fileText(recording / "session.script");
    EXPECT_NE(script.find("# device: ipad\n"), std::string::npos) << script;
    for (const std::string line : {"\ntap ", "\nsuspend\naway ", "\nresume\n", "\nsuspend\nexit\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line;
    const nlohmann::json recorded = nlohmann::json::parse(fileText(recording / "end.json"));
    EXPECT_GT(recorded["total"].get<double>(), 0);
    EXPECT_EQ(recorded["statistics"]["Your Power Up"], "1") << "the shop's purchase was not made";

    const fs::path replayed = dir.path() / "replayed";
    const SessionOutput again = replay(recording, dir.path() / "replay.txt", "--data-dir '" + replayed.string() + "'");
    ASSERT_EQ(again.status, 0) << fileText(dir.path() / "replay.txt");
    ASSERT_EQ(again.lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(again.lines[0]), recorded);
    EXPECT_EQ(again.lines[1], "replay matches the recording");
    EXPECT_EQ(progress(replayed / "data.db"), progress(dir.path() / "data" / "data.db"));
}

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

void editHeader(const fs::path& folder, const std::string& line, const std::string& with) {
    std::string text = fileText(folder / "session.script");
    text.replace(text.find(line), line.size(), with);
    writeFile(folder / "session.script", text);
}

// A recording typed by hand: a first launch on the default device.
class ReplayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        script("advance 2000\ntap ad.close\nadvance 500\ntap giantObject\nadvance 1000\nsuspend\nexit\n");
    }
    void script(const std::string& commands, const std::string& save = "none") {
        std::ofstream(folder / "session.script")
            << "# vorpido session recording\n# version: " VORPIDO_VERSION "\n# seed: 3\n# clock: 1700000000\n"
            << "# device: iphone5\n# ads: on\n# network: none\n# save: " << save << '\n'
            << commands;
    }
    SessionOutput run(const std::string& options = {}) { return replay(folder, dir.path() / "errors.txt", options); }

    TemporaryDirectory dir;
    fs::path folder = dir.path() / "recording";
};

TEST_F(ReplayFolderTest, TheSameEndMatchesAndAnotherNamesTheFirstFieldThatDiffers) {
    const SessionOutput first = run();
    ASSERT_EQ(first.status, 2) << "no end.json yet";
    EXPECT_EQ(first.errors.back(), "vorpido: " + folder.string() +
                                       " has no end.json (the recorded game did not close normally): nothing to "
                                       "compare with");
    ASSERT_FALSE(first.lines.empty());
    nlohmann::json end = nlohmann::json::parse(first.lines[0]);
    EXPECT_EQ(end["total"], 1.0);
    std::ofstream(folder / "end.json") << end.dump() << '\n';
    EXPECT_EQ(run().lines.back(), "replay matches the recording");

    end["total"] = 2.0;
    std::ofstream(folder / "end.json") << end.dump() << '\n';
    const SessionOutput differs = run();
    EXPECT_EQ(differs.status, 1);
    EXPECT_EQ(differs.lines.back(), "replay differs from the recording at total: recorded 2.0, replayed 1.0");
}

TEST_F(ReplayFolderTest, FieldsTheNetworkFedAreNotComparedWhenTheRecordingUsedIt) {
    nlohmann::json end = nlohmann::json::parse(run().lines.at(0));
    end["offerList"] = nlohmann::json::array();
    std::ofstream(folder / "end.json") << end.dump() << '\n';
    editHeader(folder, "network: none", "network: promotions");
    const SessionOutput replayed = run();
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.lines.back(),
              "replay matches the recording; not compared, as the network services fed them: invite, offerList");
}

struct BadFolder {
    std::string name;
    std::function<void(const fs::path& folder)> spoil;
    std::string options;
    std::string fault; // after "vorpido: cannot replay: ", with FOLDER for the recording and DIR its parent
};

class ReplayRefusalTest : public ReplayFolderTest, public ::testing::WithParamInterface<BadFolder> {};

TEST_P(ReplayRefusalTest, RefusesWithOneLineAndStatusTwo) {
    GetParam().spoil(folder);
    std::string options = GetParam().options;
    if (const auto at = options.find("DIR"); at != std::string::npos) options.replace(at, 3, dir.path().string());
    const SessionOutput refused = run(options);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.lines.empty());
    std::string fault = GetParam().fault;
    if (const auto at = fault.find("FOLDER"); at != std::string::npos) fault.replace(at, 6, folder.string());
    if (const auto at = fault.find("DIR"); at != std::string::npos) fault.replace(at, 3, dir.path().string());
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_THAT(refused.errors[0], ::testing::StartsWith("vorpido: cannot replay: " + fault));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReplayRefusalTest,
    ::testing::Values(
        BadFolder{"NoFolder", [](const fs::path& f) { fs::remove_all(f); }, "", "FOLDER is not a folder"},
        BadFolder{"NoScript", [](const fs::path& f) { fs::remove(f / "session.script"); }, "",
                  "FOLDER has no session.script"},
        BadFolder{"NotARecording", [](const fs::path& f) { writeFile(f / "session.script", "advance 10\n"); }, "",
                  "FOLDER/session.script is not a recording: it has no version line"},
        BadFolder{"AScriptWithAFault",
                  [](const fs::path& f) { std::ofstream(f / "session.script", std::ios::app) << "jump 3\n"; }, "",
                  "FOLDER/session.script: script:16: unknown command 'jump'"},
        BadFolder{"NoStartSave", [](const fs::path& f) { editHeader(f, "save: none", "save: start.db"); }, "",
                  "FOLDER has no start.db"},
        BadFolder{"AStartSaveThatIsNoSave",
                  [](const fs::path& f) {
                      editHeader(f, "save: none", "save: start.db");
                      writeFile(f / "start.db", "SQLite format 3 but not really\n");
                  },
                  "", "vorpido: FOLDER/start.db is not a saved game (it is not a sound database); nothing changed"},
        BadFolder{"AnUnknownDevice", [](const fs::path& f) { editHeader(f, "device: iphone5", "device: toaster"); }, "",
                  "unknown device 'toaster'"},
        BadFolder{"ADataFolderWithASave", [](const fs::path& f) { writeFile(f.parent_path() / "data.db", ""); },
                  "--data-dir 'DIR'", "DIR holds a saved game; a replay needs a folder without one"}),
    [](const ::testing::TestParamInfo<BadFolder>& info) { return info.param.name; });

} // namespace
} // namespace vorpido::testing
