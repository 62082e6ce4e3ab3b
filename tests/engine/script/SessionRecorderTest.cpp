#include "engine/script/SessionRecorder.hpp"
#include "engine/script/ScriptParser.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace engine {
namespace {

TouchEvent touchAt(TouchPhase phase, double x, double y) {
    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    return event;
}

struct RecordedCase {
    std::string name;
    std::function<void(SessionRecorder&)> play;
    std::string script;
};

class SessionRecorderTest : public ::testing::TestWithParam<RecordedCase> {};

TEST_P(SessionRecorderTest, WritesTheScriptThatMakesTheSameEvents) {
    std::ostringstream out;
    SessionRecorder recorder(out);
    GetParam().play(recorder);
    recorder.finish();
    EXPECT_EQ(out.str(), GetParam().script);
    // Whatever it writes is a script the headless session takes.
    std::istringstream text(out.str());
    EXPECT_NO_THROW(parseScript(text));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SessionRecorderTest,
    ::testing::Values(
        RecordedCase{"TimeBetweenInputsIsOneSum",
                     [](SessionRecorder& r) {
                         r.advance(16.671875);
                         r.advance(16.671875);
                         r.system(SystemEventType::ApplicationSuspend);
                         r.advance(1000);
                     },
                     "advance 33.34375\nsuspend\nadvance 1000\n"},
        RecordedCase{"APressAndReleaseInOneStepIsATap",
                     [](SessionRecorder& r) {
                         r.touch(touchAt(TouchPhase::Began, 159.75, 295.5));
                         r.touch(touchAt(TouchPhase::Ended, 159.75, 295.5));
                     },
                     "tap 159.75 295.5\n"},
        RecordedCase{"AHeldTouchKeepsItsPhasesAndTheTimeBetween",
                     [](SessionRecorder& r) {
                         r.touch(touchAt(TouchPhase::Began, 10, 20));
                         r.advance(50);
                         r.touch(touchAt(TouchPhase::Moved, 10, 40));
                         r.touch(touchAt(TouchPhase::Ended, 10, 40));
                     },
                     "touch began 10 20\nadvance 50\ntouch moved 10 40\ntouch ended 10 40\n"},
        RecordedCase{"AReleaseElsewhereIsNoTap",
                     [](SessionRecorder& r) {
                         r.touch(touchAt(TouchPhase::Began, 10, 20));
                         r.touch(touchAt(TouchPhase::Ended, 11, 20));
                     },
                     "touch began 10 20\ntouch ended 11 20\n"},
        RecordedCase{"ATouchStillHeldAtTheEndIsWritten",
                     [](SessionRecorder& r) { r.touch(touchAt(TouchPhase::Began, 1, 2)); }, "touch began 1 2\n"},
        RecordedCase{"CoordinatesReadBackExactly",
                     [](SessionRecorder& r) {
                         r.wheel({0.1, 1.0 / 3.0}, -1.5);
                     },
                     "wheel 0.1 0.3333333333333333 -1.5\n"},
        RecordedCase{"KeysKeepTheirPhasesAndUnwritableNamesAreLeftOut",
                     [](SessionRecorder& r) {
                         r.key({"space", true, false});
                         r.key({"space", true, true});
                         r.key({"left shift", true, false});
                         r.key({"#", true, false});
                         r.key({"space", false, false});
                     },
                     "key space down\nkey space repeat\nkey space up\n"},
        RecordedCase{"LifecycleAndTimeAway",
                     [](SessionRecorder& r) {
                         r.system(SystemEventType::ApplicationStart);
                         r.system(SystemEventType::ApplicationSuspend);
                         r.away(42);
                         r.system(SystemEventType::ApplicationResume);
                         r.system(SystemEventType::ApplicationExit);
                     },
                     "suspend\naway 42\nresume\nexit\n"},
        RecordedCase{"CommentsGoAsTheyCome", [](SessionRecorder& r) { r.comment("seed: 7"); }, "# seed: 7\n"}),
    [](const ::testing::TestParamInfo<RecordedCase>& info) { return info.param.name; });

} // namespace
} // namespace engine
