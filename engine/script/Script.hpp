#pragma once
// A scripted session: every line is checked before anything runs, then the
// steps drive a runtime one after another.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct ScriptContext {
    Runtime& runtime;
    std::function<nlohmann::json()> state; // the game's part of a `state` line
    std::ostream& out;                     // `state` lines
    bool finished = false;                 // set by `exit`
    // The last link the game asked to open, which `browse` plays.
    std::function<std::optional<std::string>()> lastOpenedLink = {};
    // True once the session is asked to end from outside (a stop signal).
    std::function<bool()> stopRequested = [] { return false; };
};

using ScriptAction = std::function<void(ScriptContext&)>;

// Commands a game adds for its own scripted tests, by name. The action gets
// the words after the name and throws CommandError for ones it cannot take.
using GameCommand = std::function<void(const std::vector<std::string>& args)>;
using GameCommands = std::map<std::string, GameCommand, std::less<>>;

// The script keeps its text, not its bound actions, so it costs about its own
// size however many steps it holds: each step is bound again as it is reached.
class Script {
public:
    Script() = default;
    // Checks every line of `text`; throws ScriptError for the first bad one.
    Script(std::string text, GameCommands gameCommands);

    // Each step in order, with its line number, until `visit` returns false.
    void eachStep(const std::function<bool(int line, const ScriptAction& action)>& visit) const;

private:
    std::string text_;
    GameCommands gameCommands_;
};

// A command that cannot be parsed or carried out; the caller knows the line.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault tied to a script line; what() is "script:LINE: message"
// ("script: message" when no line applies).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

} // namespace engine
