#include "engine/script/ScriptCommands.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/render/Snapshot.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/script/LoopbackBrowser.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <thread>

namespace engine {
namespace {

using Args = std::vector<std::string>;

// Thrown by a binder for arguments of the wrong form; reported with the usage.
struct BadArguments {};

// Every scripted touch carries this id, so began, moved and ended on separate lines belong to one
// finger.
constexpr int kScriptFinger = 1;
constexpr auto kSettleLimit = std::chrono::seconds(10);
// The longest wait a line may ask for: far beyond any session, and small
// enough that every sum of times stays exact and in range.
constexpr int64_t kTenYearsSeconds = 10LL * 36525 * 86400 / 100;
// A long advance is run in slices, so a stop signal is seen within one.
constexpr double kAdvanceSliceMs = 1000;

// The bound itself passes: 10 * 365.25 * 86400 = 315576000 seconds. It throws CommandError rather
// than BadArguments, so this message is reported instead of the usage text.
void expectAtMostTenYears(double seconds, const char* command) {
    if (seconds > static_cast<double>(kTenYearsSeconds))
        throw CommandError(std::string(command) + " takes at most ten years (" + std::to_string(kTenYearsSeconds) +
                           " seconds)");
}

// The whole word must be read: "12px" stops at 'p' and is refused. from_chars also accepts "inf"
// and "nan", hence the finite check.
double number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) throw BadArguments{};
    return value;
}

double nonNegative(const std::string& word) {
    const double value = number(word);
    if (value < 0) throw BadArguments{};
    return value;
}

// A fraction is refused, since "3.5" leaves ".5" unread; a value beyond 64 bits sets the error
// code.
int64_t wholeNumber(const std::string& word) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) throw BadArguments{};
    return value;
}

void expectCount(const Args& args, std::size_t count) {
    if (args.size() != count) throw BadArguments{};
}

TouchPhase phaseNamed(const std::string& word) {
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
        if (word == phaseName(phase)) return phase;
    }
    throw BadArguments{};
}

void touch(Runtime& runtime, TouchPhase phase, Point at) {
    TouchEvent event;
    event.phase = phase;
    event.x = at.x;
    event.y = at.y;
    event.id = kScriptFinger;
    runtime.dispatchTouch(event);
}

// Both events go out in the same step, with no advance of the clock between them.
void tapAt(Runtime& runtime, Point at) {
    touch(runtime, TouchPhase::Began, at);
    touch(runtime, TouchPhase::Ended, at);
}

// The platform's dialogs lie above the game, so they are searched first.
Point centreOfNamed(Runtime& runtime, const std::string& name) {
    Display& display = runtime.display();
    DisplayObjectPtr found = display.systemLayer().findByName(name);
    if (!found) found = display.stage().findByName(name);
    if (!found) throw CommandError("no visible display object named '" + name + "'");
    const Bounds bounds = found->contentBounds();
    return {bounds.centerX(), bounds.centerY()};
}

} // namespace

nlohmann::json stateLine(Runtime& runtime, const std::function<nlohmann::json()>& gameState) {
    nlohmann::json state = gameState ? gameState() : nlohmann::json::object();
    if (!state.is_object()) state = nlohmann::json::object();
    const double now = runtime.scheduler().nowMs();
    if (now == std::floor(now)) {
        state["timeMs"] = static_cast<int64_t>(now);
    } else {
        state["timeMs"] = now;
    }
    Alerts& alerts = runtime.alerts();
    state["alert"] = alerts.isShowing() ? nlohmann::json(alerts.frontTitle()) : nlohmann::json(nullptr);
    return state;
}

namespace {

ScriptAction systemEvent(const Args& args, SystemEventType type) {
    expectCount(args, 0);
    return [type](ScriptContext& c) { c.runtime.dispatchSystemEvent(type); };
}

ScriptAction bindAdvance(const Args& args) {
    expectCount(args, 1);
    const double ms = nonNegative(args[0]);
    expectAtMostTenYears(ms / 1000, "advance");
    return [ms](ScriptContext& c) {
        // 2500 ms runs as 1000, 1000 and 500. The loop tests at its end, so `advance 0` still
        // calls the runtime once; a stop request drops whatever is left.
        double left = ms;
        do {
            const double slice = std::min(left, kAdvanceSliceMs);
            c.runtime.advance(slice);
            left -= slice;
        } while (left > 0 && !c.stopRequested());
    };
}

ScriptAction bindTap(const Args& args) {
    if (args.size() == 1) {
        // The name is looked up when the step runs, so it can match an object that earlier steps
        // created. A single word is taken as a name even if it is a number.
        return [name = args[0]](ScriptContext& c) { tapAt(c.runtime, centreOfNamed(c.runtime, name)); };
    }
    expectCount(args, 2);
    const Point at{number(args[0]), number(args[1])};
    return [at](ScriptContext& c) { tapAt(c.runtime, at); };
}

ScriptAction bindTouch(const Args& args) {
    expectCount(args, 3);
    const TouchPhase phase = phaseNamed(args[0]);
    const Point at{number(args[1]), number(args[2])};
    return [phase, at](ScriptContext& c) { touch(c.runtime, phase, at); };
}

ScriptAction bindWheel(const Args& args) {
    expectCount(args, 3);
    const Point at{number(args[0]), number(args[1])};
    const double notches = number(args[2]);
    return [at, notches](ScriptContext& c) { c.runtime.dispatchWheel(at, notches); };
}

// `key NAME` presses and releases; `key NAME down|up|repeat` is one event of
// a key held over time, as a recorded window session has them.
ScriptAction bindKey(const Args& args) {
    if (args.size() == 2) {
        const std::string& phase = args[1];
        if (phase != "down" && phase != "up" && phase != "repeat") throw BadArguments{};
        const KeyEvent event{args[0], phase != "up", phase == "repeat"};
        return [event](ScriptContext& c) { c.runtime.dispatchKey(event); };
    }
    expectCount(args, 1);
    return [key = args[0]](ScriptContext& c) {
        c.runtime.dispatchKey({key, true, false});
        c.runtime.dispatchKey({key, false, false});
    };
}

ScriptAction bindSuspend(const Args& args) { return systemEvent(args, SystemEventType::ApplicationSuspend); }
ScriptAction bindResume(const Args& args) { return systemEvent(args, SystemEventType::ApplicationResume); }

ScriptAction bindExit(const Args& args) {
    expectCount(args, 0);
    return [](ScriptContext& c) {
        c.runtime.dispatchSystemEvent(SystemEventType::ApplicationExit);
        // Tells runScript to stop here without sending its own closing events, so the exit event
        // is not sent twice.
        c.finished = true;
    };
}

ScriptAction bindAway(const Args& args) {
    expectCount(args, 1);
    const int64_t seconds = wholeNumber(args[0]);
    if (seconds < 0) throw BadArguments{};
    expectAtMostTenYears(static_cast<double>(seconds), "away");
    return [seconds](ScriptContext& c) { c.runtime.scheduler().moveCalendar(seconds); };
}

ScriptAction bindAlert(const Args& args) {
    expectCount(args, 1);
    // Left empty for `dismiss`; otherwise a button number counted from 1.
    std::optional<int64_t> button;
    if (args[0] != "dismiss") {
        button = wholeNumber(args[0]);
        if (*button < 1) throw BadArguments{};
    }
    return [button](ScriptContext& c) {
        Alerts& alerts = c.runtime.alerts();
        if (!alerts.isShowing()) throw CommandError("no alert is showing");
        // The number of buttons is known only once an alert is showing, so this check waits until
        // the step runs. It also keeps the number small enough for the cast to int below.
        if (button && *button > alerts.frontButtonCount())
            throw CommandError("the alert has no button " + std::to_string(*button));
        if (button) {
            alerts.press(static_cast<int>(*button));
        } else {
            alerts.dismiss();
        }
    };
}

ScriptAction bindScreenshot(const Args& args) {
    expectCount(args, 1);
    return [file = args[0]](ScriptContext& c) {
        if (!writeSnapshot(c.runtime.display(), c.runtime.directories().resources, file))
            throw CommandError("cannot write " + file);
    };
}

ScriptAction bindState(const Args& args) {
    expectCount(args, 0);
    return [](ScriptContext& c) { c.out << jsonText(stateLine(c.runtime, c.state)) << '\n' << std::flush; };
}

// Real time passes, the virtual clock stands still: answers are delivered as
// they come until nothing is in flight or posted.
void settle(Runtime& runtime) {
    // One limit covers the whole wait, not each answer.
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    while (true) {
        // Delivery comes before the idle test because a delivered answer may start new work, which
        // must be waited for too. The deadline is tested last, so work that has just finished
        // still counts as success.
        runtime.deliverPosted();
        if (runtime.mainQueue().idle()) return;
        if (std::chrono::steady_clock::now() >= deadline)
            throw CommandError("the network is still busy after " + std::to_string(kSettleLimit.count()) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

ScriptAction bindSettle(const Args& args) {
    expectCount(args, 0);
    return [](ScriptContext& c) { settle(c.runtime); };
}

ScriptAction bindBrowse(const Args& args) {
    expectCount(args, 0);
    return [](ScriptContext& c) {
        // The callback is empty by default, and calling an empty std::function would throw
        // bad_function_call rather than a CommandError.
        const auto link = c.lastOpenedLink ? c.lastOpenedLink() : std::nullopt;
        if (!link) throw CommandError("no address was opened to browse");
        const BrowsedPage page = browseLoopback(*link);
        if (!page.fetched) throw CommandError(page.error);
        // The fetch may have reached the game's own listener, so what it set off is delivered
        // before the next step.
        settle(c.runtime);
    };
}

struct CommandSpec {
    std::string_view name;
    std::string_view usage;
    ScriptAction (*bind)(const Args&);
};

constexpr std::array kCommands{
    CommandSpec{"advance", "advance MS", bindAdvance},
    CommandSpec{"tap", "tap X Y | tap NAME", bindTap},
    CommandSpec{"touch", "touch began|moved|ended|cancelled X Y", bindTouch},
    CommandSpec{"wheel", "wheel X Y NOTCHES", bindWheel},
    CommandSpec{"key", "key NAME [down|up|repeat]", bindKey},
    CommandSpec{"suspend", "suspend", bindSuspend},
    CommandSpec{"resume", "resume", bindResume},
    CommandSpec{"exit", "exit", bindExit},
    CommandSpec{"away", "away SECONDS", bindAway},
    CommandSpec{"alert", "alert N | alert dismiss", bindAlert},
    CommandSpec{"screenshot", "screenshot FILE", bindScreenshot},
    CommandSpec{"state", "state", bindState},
    CommandSpec{"settle", "settle", bindSettle},
    CommandSpec{"browse", "browse", bindBrowse},
};

} // namespace

// `words` must hold at least the command name: on an empty list at(0) throws std::out_of_range,
// not CommandError. A game command with a built-in name is never reached.
ScriptAction bindCommand(const std::vector<std::string>& words, const GameCommands& gameCommands) {
    for (const CommandSpec& command : kCommands) {
        if (words.at(0) != command.name) continue;
        try {
            return command.bind(Args(words.begin() + 1, words.end()));
        } catch (const BadArguments&) {
            throw CommandError("usage: " + std::string(command.usage));
        }
    }
    if (const auto found = gameCommands.find(words.at(0)); found != gameCommands.end()) {
        // The function and its words are copied, so the action does not depend on the map living
        // on. The game checks its arguments only when the step runs, so a wrong one is not found
        // during parsing.
        return [run = found->second, args = Args(words.begin() + 1, words.end())](ScriptContext&) { run(args); };
    }
    throw CommandError("unknown command '" + words.at(0) + "'");
}

} // namespace engine
