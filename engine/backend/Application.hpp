#pragma once
// The entry of a program built on the engine: parses the command line, builds
// the runtime for the chosen backend (a window, or headless on the virtual
// clock with a scripted session) and hands it to the game.
//
//   vorpido [--device NAME] [--data-dir DIR] [--seed N] [--clock S] [--trace] [--no-ads]
//   vorpido --headless --script FILE|- [same options]
//   vorpido --record DIR [window options]      vorpido --replay DIR
#include "engine/backend/LaunchSetup.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/script/Script.hpp"
#include "engine/services/desktop/ServiceSettings.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    std::string script; // file name, or "-" for standard input
    std::string device; // profile name; empty = default
    std::optional<std::filesystem::path> dataDir;
    uint64_t seed = 0;            // 0 = from the clock
    std::optional<int64_t> clock; // calendar seconds at launch
    bool trace = false;
    bool houseAds = true; // --no-ads turns them off
    // Nothing will ever be drawn (a bot's session): texts are measured by a
    // rule of thumb instead of shaped with the real fonts.
    bool undrawn = false;
    std::optional<std::filesystem::path> record; // a window session written to this folder
    std::optional<std::filesystem::path> replay; // a recorded session played again
    // A replay reaches no network service, whatever the user's settings say.
    bool ignoresServiceSettings = false;
};

struct CanvasSize {
    double width, height;
};

// A one-shot job of the game's own, run from the command line instead of a
// session ("--export-save FILE"): it gets the directories and the value, and
// returns the exit status.
struct GameTool {
    std::string option;   // e.g. "--export-save"
    std::string argument; // the value's name for --help, e.g. "FILE"
    std::string help;
    std::function<int(const Directories&, const std::string& value)> run;
};

// One session per data folder: a lock file in the documents directory, held
// for the run. A second launch on the same folder shows `alreadyRunning`
// (given the folder) on one line, and in a window as one alert, and exits
// without starting the game.
struct DataFolderGuard {
    std::string lockFile; // a name in the documents directory; empty = no guard
    std::string alertTitle;
    std::function<std::string(const std::filesystem::path& documents)> alreadyRunning;
};

struct GameHooks {
    std::string appName = "game";   // for directories and the window title
    std::string desktopId;          // the desktop entry's id, the window's class; appName when empty
    std::string appVersion = "1.0"; // --version and the device facts
    ResourceSearch resources;       // where the resource root may be
    std::string windowIcon;         // an image under the resource root
    // Lines for --help after the options (keys, files), given the default places.
    std::function<std::string(const Directories&)> helpText;
    // The network services' settings come from settings.json in the user's
    // configuration directory and from these environment variables, which win
    // (see ServiceSettings.hpp). Empty names: no variables.
    ServiceVariables serviceVariables;
    std::vector<GameTool> tools; // options that run a job, not a session
    DataFolderGuard dataFolderGuard;
    std::function<CanvasSize(const DeviceProfile&)> canvasSize; // the display configuration
    std::function<void(Runtime&)> start;                        // builds and enters the game
    std::function<nlohmann::json()> state;                      // the `state` line of scripts
    GameCommands commands;                                      // script-only commands of the game
    std::function<void()> stop;                                 // tears the game down before the runtime
    // Record and replay: a consistent copy of the save in `documents` written
    // to a file, and a file put in place as the save (refused, with one line
    // on `errors`, when it is not one). Both return an exit status.
    std::function<int(const std::filesystem::path&documents, const std::filesystem::path&file, std::ostream&errors)>
        copySave, installSave;
    std::string saveName; // the save's file in the documents directory
    // Fields of the state line that the network services feed, which a
    // replay of a session that used them cannot compare.
    std::vector<std::string> networkFedState;
};

// Returns the process exit status: 0, 1 for a start-up failure, 2 for a bad
// command line or script.
int runApplication(int argc, char** argv, GameHooks hooks);

// A headless session on the virtual clock that the game plays itself instead
// of a script (a bot): the runtime is built from `options` as for a scripted
// session, and `drive` gets the context a script's commands get. Returns its
// exit status, or 1 and 2 as runApplication does.
int runDrivenSession(const LaunchOptions& options, GameHooks hooks, const std::function<int(ScriptContext&)>& drive);

} // namespace engine
