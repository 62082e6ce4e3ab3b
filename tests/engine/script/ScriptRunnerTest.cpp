#include "engine/script/ScriptRunner.hpp"
#include "engine/script/ScriptParser.hpp"

#include "engine/DemoScene.hpp"
#include "engine/PngSize.hpp"
#include "engine/TestRuntime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using Log = std::vector<std::string>;

class ScriptRunnerTest : public ::testing::Test {
protected:
    // Without applyPending the scene change would still be waiting when the first step runs, and a
    // script that opens with a tap would have nothing to hit.
    void SetUp() override {
        scene = std::make_shared<testing::DemoScene>(runtime());
        runtime().scenes().gotoScene(scene);
        runtime().scenes().applyPending();
    }

    // Game commands are handed to the parser, since it must know their names, while the stop check
    // goes to the runner through the context. By default no stop is ever requested.
    int run(
        const std::string& text, const GameCommands& gameCommands = {},
        std::function<bool()> stopRequested = [] { return false; }) {
        std::istringstream in(text);
        const Script script = parseScript(in, gameCommands);
        ScriptContext context{runtime(), [this] { return nlohmann::json{{"game", "demo"}}; }, out};
        context.stopRequested = std::move(stopRequested);
        return runScript(script, context, errors);
    }
    Runtime& runtime() { return test.runtime; }
    // Since out collects the lines of every run in the test, only the last one belongs to the
    // latest state step. Parsing throws if nothing has been printed.
    nlohmann::json lastStateLine() const {
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line)) last = line;
        return nlohmann::json::parse(last);
    }

    // Declared before the scene, so the runtime is built first and outlives the scene pointer held
    // here.
    testing::TestRuntime test;
    std::shared_ptr<testing::DemoScene> scene;
    std::ostringstream out, errors;
};

TEST_F(ScriptRunnerTest, TapByNameAndByPointReachTheSameButton) {
    // The point 90,120 lies on the play button and 10,10 does not, so three taps leave two
    // entries.
    EXPECT_EQ(run("tap play\ntap 90 120\ntap 10 10\n"), 0);
    EXPECT_EQ(scene->log(), (Log{"tap play", "tap play"}));
}

TEST_F(ScriptRunnerTest, TapOnARowNameIsARowTap) {
    EXPECT_EQ(run("tap list.row.3\n"), 0);
    EXPECT_EQ(scene->log(), (Log{"row 3"}));
}

// The finger goes up by 80 in two moves, from 400 to 320. The list scrolls, and the release must
// not count as a tap on a row, hence the empty log.
TEST_F(ScriptRunnerTest, TouchPhasesDragTheListWithoutTappingIt) {
    EXPECT_EQ(run("touch began 160 400\ntouch moved 160 360\ntouch moved 160 320\ntouch ended 160 320\n"), 0);
    EXPECT_GT(scene->list().scrollY(), 0);
    EXPECT_TRUE(scene->log().empty());
}

TEST_F(ScriptRunnerTest, AdvanceRunsTweensOnTheVirtualClock) {
    EXPECT_EQ(run("advance 500\n"), 0);
    // The box is expected midway between its two ends after 500 ms. The second run brings the
    // clock to 500 + 600 = 1100 ms, past the end of the tween, where the box rests exactly on its
    // end value.
    const double halfway = (testing::DemoScene::kBoxStartX + testing::DemoScene::kBoxEndX) / 2;
    EXPECT_NEAR(scene->box().x, halfway, 1e-6);
    EXPECT_DOUBLE_EQ(runtime().scheduler().nowMs(), 500);
    EXPECT_EQ(run("advance 600\n"), 0);
    EXPECT_DOUBLE_EQ(scene->box().x, testing::DemoScene::kBoxEndX);
}

TEST_F(ScriptRunnerTest, LifecycleAndKeyCommandsReachTheListeners) {
    EXPECT_EQ(run("suspend\nresume\nkey back\nkey m down\nkey m repeat\nkey m up\n"), 0);
    EXPECT_EQ(scene->log(), (Log{"applicationSuspend", "applicationResume", "key back down", "key back up",
                                 "key m down", "key m down", "key m up"}));
}

// The steps after exit are not run: no tap is logged and state prints nothing, yet the status is
// 0.
TEST_F(ScriptRunnerTest, ExitSendsTheExitEventAndEndsTheRun) {
    EXPECT_EQ(run("exit\ntap play\nstate\n"), 0);
    EXPECT_EQ(scene->log(), (Log{"applicationExit"}));
    EXPECT_EQ(out.str(), "");
}

// The calendar gains 3600 seconds while the scheduler's clock stays at 0, so the tween of the box
// does not start to move.
TEST_F(ScriptRunnerTest, AwayMovesTheCalendarButNotTheLoop) {
    const int64_t before = runtime().scheduler().calendarSeconds();
    EXPECT_EQ(run("away 3600\n"), 0);
    EXPECT_EQ(runtime().scheduler().calendarSeconds(), before + 3600);
    EXPECT_DOUBLE_EQ(runtime().scheduler().nowMs(), 0);
    EXPECT_DOUBLE_EQ(scene->box().x, testing::DemoScene::kBoxStartX);
}

// On a phone the back key that nothing handles leaves the application.
TEST(ScriptBackKeyTest, AnUnhandledBackKeyEndsTheRunAsClosingTheWindowDoes) {
    // This test makes its own runtime without the demo scene, so that its one listener is all that
    // could handle the key.
    testing::TestRuntime test;
    Log events;
    const auto listener = test.runtime.addSystemListener([&](const SystemEvent& event) {
        events.push_back(systemEventName(event.type));
        // Returning false tells the runtime that the event was not handled, which is what lets the
        // back key end the run.
        return false;
    });
    std::istringstream in("key m\nkey back\nstate\n");
    std::ostringstream out, errors;
    ScriptContext context{test.runtime, [] { return nlohmann::json::object(); }, out};
    EXPECT_EQ(runScript(parseScript(in, {}), context, errors), 0);
    EXPECT_EQ(events, (Log{"applicationSuspend", "applicationExit"}));
    EXPECT_EQ(out.str(), "") << "nothing runs after it";
}

// A stop signal ends the session as closing the window does, also in the
// middle of a long wait.
TEST_F(ScriptRunnerTest, AStopEndsTheSessionWithSuspendThenExit) {
    // The stop is asked for once the virtual clock reaches 3000 ms, far inside the 120000 ms wait.
    // The bound of 4000 below means the runner has to ask again within a second of virtual time,
    // not just between steps.
    EXPECT_EQ(run("advance 120000\ntap play\nstate\n", {}, [this] { return runtime().scheduler().nowMs() >= 3000; }),
              0);
    EXPECT_EQ(scene->log(), (Log{"applicationSuspend", "applicationExit"}));
    EXPECT_LE(runtime().scheduler().nowMs(), 4000) << "the wait stops soon after the signal";
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptRunnerTest, TheLongestWaitsStayInRange) {
    const int64_t before = runtime().scheduler().calendarSeconds();
    // Two waits at the parser's limit, so the calendar has to take a sum of 631152000 seconds.
    EXPECT_EQ(run("away 315576000\naway 315576000\n"), 0);
    EXPECT_EQ(runtime().scheduler().calendarSeconds(), before + 2 * 315576000LL);
}

struct AlertCase {
    std::string answer;
    std::string logged;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from ScriptRunnerTest.
class ScriptAlertTest : public ScriptRunnerTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(ScriptAlertTest, AnswersTheFrontAlert) {
    EXPECT_EQ(run("tap ask\nalert " + GetParam().answer + "\n"), 0);
    EXPECT_EQ(scene->log(), (Log{GetParam().logged}));
    EXPECT_FALSE(runtime().alerts().isShowing());
}

INSTANTIATE_TEST_SUITE_P(Answers, ScriptAlertTest,
                         ::testing::Values(AlertCase{"1", "answer 1"}, AlertCase{"2", "answer 2"},
                                           AlertCase{"dismiss", "answer dismissed"}));

// The name is looked up among the alert's buttons as well, and tapping button 2 gives the same
// answer as the step "alert 2".
TEST_F(ScriptRunnerTest, AnAlertButtonIsFoundBeforeTheGameBeneathIt) {
    EXPECT_EQ(run("tap ask\ntap alert.button.2\n"), 0);
    EXPECT_EQ(scene->log(), (Log{"answer 2"}));
}

TEST_F(ScriptRunnerTest, StateAddsTheClockAndTheFrontAlertToTheGameState) {
    EXPECT_EQ(run("advance 250\nstate\n"), 0);
    // The game supplies only its own keys; timeMs and alert are added by the runner. The alert key
    // is present even when no alert shows, and is then null.
    EXPECT_EQ(lastStateLine(), (nlohmann::json{{"game", "demo"}, {"timeMs", 250}, {"alert", nullptr}}));
    EXPECT_EQ(run("tap ask\nstate\n"), 0);
    EXPECT_EQ(lastStateLine()["alert"], "Question");
}

struct RunFault {
    std::string script;
    std::string message;
    Log logged; // what ran before the fault
};

class ScriptRunFaultTest : public ScriptRunnerTest, public ::testing::WithParamInterface<RunFault> {};

TEST_P(ScriptRunFaultTest, StopsWithStatusTwoAndNamesTheLine) {
    EXPECT_EQ(run(GetParam().script), 2);
    EXPECT_EQ(errors.str(), GetParam().message + "\n");
    EXPECT_EQ(scene->log(), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptRunFaultTest,
    ::testing::Values(
        RunFault{"tap play\n# the next name is not on screen\ntap nowhere\ntap play\n",
                 "script:3: no visible display object named 'nowhere'",
                 {"tap play"}},
        RunFault{"tap hidden\n", "script:1: no visible display object named 'hidden'", {}},
        RunFault{"\nalert 1\n", "script:2: no alert is showing", {}},
        RunFault{"alert dismiss\n", "script:1: no alert is showing", {}},
        RunFault{"tap ask\nalert 3\n", "script:2: the alert has no button 3", {}},
        RunFault{"screenshot /nonexistent/dir/shot.png\n", "script:1: cannot write /nonexistent/dir/shot.png", {}},
        RunFault{"screenshot /dev/full\n", "script:1: cannot write /dev/full", {}}));

TEST_F(ScriptRunnerTest, GameCommandsRunInScriptOrderAndStopTheRunOnAFault) {
    Log ran;
    const GameCommands commands{{"demo",
                                 [&ran](const std::vector<std::string>& args) {
                                     // The command only knows its usage text; the runner turns the
                                     // CommandError into a fault and puts the line in front.
                                     if (args.empty()) throw CommandError("usage: demo WORD...");
                                     std::string line = "demo";
                                     for (const auto& arg : args) line += " " + arg;
                                     ran.push_back(line);
                                 }},
                                // Built-in commands come first: a game cannot replace one.
                                {"exit", [](const std::vector<std::string>&) { throw CommandError("replaced"); }}};
    EXPECT_EQ(run("demo a b\ntap play\ndemo c\ndemo\ndemo d\n", commands), 2);
    EXPECT_EQ(ran, (Log{"demo a b", "demo c"}));
    EXPECT_EQ(scene->log(), (Log{"tap play"}));
    EXPECT_EQ(errors.str(), "script:4: usage: demo WORD...\n");
    // Were the game's exit called, its CommandError would make this 2.
    EXPECT_EQ(run("exit\n", commands), 0);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesTheWholeDeviceScreen) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "script-runner-shot.png";
    // Clears a picture left by an earlier run, which could otherwise pass for the new one.
    std::filesystem::remove(file);
    EXPECT_EQ(run("screenshot " + file.string() + "\n"), 0);
    const DisplayGeometry& geometry = runtime().display().geometry();
    // The size is compared in device pixels, with casts to match the number type that pngSize
    // returns.
    EXPECT_EQ(testing::pngSize(file), std::make_pair(uint32_t(geometry.pixelWidth), uint32_t(geometry.pixelHeight)));
}

} // namespace
} // namespace engine
