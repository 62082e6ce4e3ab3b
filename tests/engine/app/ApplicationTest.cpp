// The application entry run as a player or a harness runs it: the demo
// program on the command line, headless with a script.
#include "DemoSession.hpp"
#include "engine/PngSize.hpp"

#include <chrono>

namespace {

using namespace demosession;
using ApplicationTest = DemoSessionTest;

// Walks through a whole session: the state lines are taken after the play button, while the
// question is open, and after it has been answered with button 2.
TEST_F(ApplicationTest, PlaysAScriptWithTraceAndExitsZero) {
    const fs::path shot = dir / "shot.png";
    const Outcome run =
        play("advance 100\ntap play\nstate\ntap ask\nstate\nalert 2\nstate\nscreenshot " + shot.string() + "\nexit\n",
             "--trace");
    // Stops the test here on failure, as the checks below index into the states and would read
    // past the end of an empty list.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u) << run.out;
    EXPECT_EQ(states[0]["timeMs"], 100);
    EXPECT_EQ(states[0]["log"], (nlohmann::json{"applicationStart", "tap play"}));
    EXPECT_EQ(states[1]["alert"], "Question");
    EXPECT_TRUE(states[2]["alert"].is_null());
    EXPECT_EQ(states[2]["log"].back(), "answer 2");
    // Trace lines share standard output with the state lines. They begin with a word, not a brace,
    // and so states() passes over them.
    EXPECT_NE(run.out.find("alert {\"title\":\"Question\""), std::string::npos)
        << "the trace shows the native alert: " << run.out;
    EXPECT_EQ(engine::testing::pngSize(shot), std::make_pair(640u, 1136u)) << "the default profile is a tall phone";
}

// The script has no exit line, so this also shows that reaching the end of a script is a normal
// finish with status 0.
TEST_F(ApplicationTest, WithoutTraceOnlyStateLinesAreWritten) {
    const Outcome run = play("tap ask\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("alert {"), std::string::npos);
    EXPECT_EQ(run.states().size(), 1u);
}

struct ProfileCase {
    std::string device;
    uint32_t width, height;
};

// Adds only the parameter interface, because the demo fixture already derives from the GoogleTest
// base class; TestWithParam would bring in that base a second time.
class ApplicationProfileTest : public ApplicationTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ApplicationProfileTest, ScreenshotsHaveTheDevicePixelSize) {
    const fs::path shot = dir / "shot.png";
    const Outcome run = play("screenshot " + shot.string() + "\n", "--device " + GetParam().device);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(engine::testing::pngSize(shot), std::make_pair(GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Devices, ApplicationProfileTest,
                         ::testing::Values(ProfileCase{"ipad", 768, 1024}, ProfileCase{"iphone4", 640, 960},
                                           ProfileCase{"android-short", 480, 800}));

// The script is checked as a whole before it runs, so the valid state line ahead of the fault
// prints nothing. The comment line counts too, which makes the bad line number 3.
TEST_F(ApplicationTest, ABadLineStopsTheRunBeforeAnythingStarts) {
    const Outcome run = play("state\n# then\nfly away\nstate\n", "--trace");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:3: unknown command 'fly'\n");
    EXPECT_EQ(run.out, "") << "nothing ran, not even the first line";
}

TEST_F(ApplicationTest, AMissingNameStopsTheRunAtItsLine) {
    const Outcome run = play("state\ntap nowhere\nstate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:2: no visible display object named 'nowhere'\n");
    EXPECT_EQ(run.states().size(), 1u);
}

// Uses launch directly, since play would write a script file and pass its path. The prefix ends in
// a pipe, and the doubled backslashes leave it to the shell's printf to make the line breaks.
TEST_F(ApplicationTest, ReadsTheScriptFromStandardInput) {
    const Outcome run = launch("--headless --data-dir '" + (dir / "data").string() + "' --script -",
                               "printf 'advance 40\\nstate\\n' |");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states().size(), 1u);
    EXPECT_EQ(run.states()[0]["timeMs"], 40);
}

// Being away for 60 seconds moves the calendar from 1000000 to 1000060. The cache and tmp folders
// must be made by the program, as the fixture creates only the directory above data.
TEST_F(ApplicationTest, ClockAndDataDirectoryComeFromTheCommandLine) {
    const Outcome run = play("away 60\nstate\n", "--clock 1000000 --seed 7");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto state = run.states().at(0);
    EXPECT_EQ(state["calendar"], 1000060);
    EXPECT_EQ(state["documents"], (dir / "data").string());
    EXPECT_TRUE(fs::is_directory(dir / "data" / "cache"));
    EXPECT_TRUE(fs::is_directory(dir / "data" / "tmp"));
}

// The message is looked for anywhere in the error output, so it may be just the telling part of a
// longer line.
struct BadLaunch {
    std::string arguments;
    std::string message;
};

class ApplicationCommandLineTest : public ApplicationTest, public ::testing::WithParamInterface<BadLaunch> {};

TEST_P(ApplicationCommandLineTest, ExitsTwoWithAClearMessage) {
    const Outcome run = launch(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ApplicationCommandLineTest,
    ::testing::Values(
        BadLaunch{"--fullscreen", "enginedemo: unknown option '--fullscreen'"},
        BadLaunch{"--headless --script x --seed abc", "--seed expects a whole number, not 'abc'"},
        BadLaunch{"--headless --script x --clock", "--clock needs a value"},
        BadLaunch{"--trace=yes", "--trace takes no value"}, BadLaunch{"--no-ads=1", "--no-ads takes no value"},
        BadLaunch{"--script x", "--script needs --headless"}, BadLaunch{"--headless", "--headless needs --script"},
        BadLaunch{"--headless --script x --device nokia",
                  "unknown device 'nokia'; the profiles are: ipad, iphone4, iphone5"},
        BadLaunch{"--headless --script x --device ''", "--device needs a profile name"},
        BadLaunch{"--headless --script /nonexistent/s.txt", "script: cannot read /nonexistent/s.txt"},
        BadLaunch{"--headless --script /", "script: cannot read /: it is not a file or a pipe"},
        BadLaunch{"--headless --script /dev/zero", "script: cannot read /dev/zero: it is not a file or a pipe"}));

TEST_F(ApplicationTest, AnEndlessStandardInputStopsAtTheLineBound) {
    const Outcome run = launch("--headless --data-dir '" + (dir / "data").string() + "' --script -", "cat /dev/zero |");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:1: the line is longer than 8192 characters\n");
}

TEST_F(ApplicationTest, HelpDescribesTheOptionsAndTheProfiles) {
    const Outcome run = launch("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--device", "--data-dir", "--seed", "--clock", "--trace", "--no-ads", "--headless",
                               "--script", "--version", "ipad", "iphone5"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST_F(ApplicationTest, VersionPrintsTheNameAndVersion) {
    const Outcome run = launch("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "enginedemo 0.1\n");
}

// A window nobody can see is no game: without a display, or with a display
// variable naming one that is not there, one line says how to run it instead.
struct NoDisplayCase {
    std::string name;
    std::string environment;
    std::string said;
};

class ApplicationNoDisplayTest : public DemoSessionTest, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(ApplicationNoDisplayTest, TheWindowSaysHowToRunInsteadAndFails) {
    const auto started = std::chrono::steady_clock::now();
    // A window opened unseen would play on: the timeout ends it as a failure.
    const Outcome run =
        launch("--data-dir '" + (dir / "data").string() + "'",
               "timeout 10 env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY " + GetParam().environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "enginedemo: " + GetParam().said +
                           "; run it under Xvfb (xvfb-run -a enginedemo) or headless (enginedemo --headless --script "
                           "FILE)\n");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "it never plays unseen";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ApplicationNoDisplayTest,
    ::testing::Values(NoDisplayCase{"none", "", "no display found"},
                      NoDisplayCase{"staleX11", "DISPLAY=:4711", "no display could be opened at DISPLAY=:4711"},
                      NoDisplayCase{"staleWayland", "XDG_RUNTIME_DIR=/nonexistent WAYLAND_DISPLAY=gone-0",
                                    "no display could be opened at WAYLAND_DISPLAY=gone-0"}),
    [](const auto& info) { return info.param.name; });

} // namespace
