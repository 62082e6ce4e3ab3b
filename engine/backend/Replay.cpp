#include "engine/backend/Replay.hpp"

#include "engine/backend/CommandLine.hpp"
#include "engine/backend/Recording.hpp"
#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"
#include "engine/script/ScriptCommands.hpp"
#include "engine/script/ScriptParser.hpp"
#include "engine/script/ScriptRunner.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

// A state line is a few kB; anything far larger is not one.
constexpr std::size_t kLargestEndState = 1 << 20;

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Says how the replay ended against the recording; returns the exit status.
int compare(const fs::path& folder, const RecordingHeader& header, const GameHooks& hooks,
            const nlohmann::json& replayed) {
    const fs::path endFile = folder / recording::kEndState;
    const FileRead read = readRegularFile(endFile, kLargestEndState);
    if (read.outcome == FileRead::Outcome::Missing) {
        std::cerr << hooks.appName << ": " << folder.string() << " has no " << recording::kEndState
                  << " (the recorded game did not close normally): nothing to compare with\n";
        return 2;
    }
    auto recorded = parseOutsideJson(read.contents);
    if (read.outcome != FileRead::Outcome::Read || !recorded || !recorded->is_object()) {
        std::cerr << hooks.appName << ": " << endFile.string() << " is not a state line\n";
        return 2;
    }
    const bool usedNetwork = !header.network.empty();
    const std::vector<std::string> skipped = usedNetwork ? hooks.networkFedState : std::vector<std::string>{};
    const std::string networkNote =
        " (the recording used network services: " + listed(header.network) + "; their answers are not replayed)";
    if (const auto field = recording::firstDifference(*recorded, replayed, skipped)) {
        const auto valueIn = [&](const nlohmann::json& state) {
            return state.contains(*field) ? jsonText(state[*field]) : std::string("nothing");
        };
        std::cout << "replay differs from the recording at " << *field << ": recorded " << valueIn(*recorded)
                  << ", replayed " << valueIn(replayed) << (usedNetwork ? networkNote : "") << '\n';
        return 1;
    }
    std::cout << "replay matches the recording";
    if (!skipped.empty()) std::cout << "; not compared, as the network services fed them: " << listed(skipped);
    std::cout << '\n';
    return 0;
}

} // namespace

int replaySession(const fs::path& folder, const LaunchOptions& asked, const GameHooks& hooks,
                  const HeadlessPlay& play) {
    const auto refuse = [&hooks](const std::string& why) {
        std::cerr << hooks.appName << ": cannot replay: " << why << '\n';
        return 2;
    };
    std::error_code error;
    if (!fs::is_directory(folder, error)) return refuse(folder.string() + " is not a folder");
    const fs::path scriptFile = folder / recording::kScript;
    if (!fs::is_regular_file(scriptFile, error)) return refuse(folder.string() + " has no " + recording::kScript);
    RecordingHeader header;
    try {
        std::ifstream in(scriptFile);
        header = recording::readHeader(in);
    } catch (const std::runtime_error& fault) {
        return refuse(scriptFile.string() + " is not a recording: " + fault.what());
    }
    if (const auto fault = recording::faultOfFolder(folder, header)) return refuse(*fault);
    try {
        chooseProfile(header.device);
    } catch (const CommandLineError& fault) {
        return refuse(fault.what());
    }
    Script script;
    try {
        script = loadScript(scriptFile.string(), std::cin, hooks.commands);
    } catch (const ScriptError& fault) {
        return refuse(scriptFile.string() + ": " + fault.what());
    }
    if (header.version != hooks.appVersion)
        std::cerr << hooks.appName << ": recorded by version " << header.version << ", replayed by " << hooks.appVersion
                  << '\n';

    if (asked.dataDir && fs::exists(*asked.dataDir / hooks.saveName, error))
        return refuse(asked.dataDir->string() + " holds a saved game; a replay needs a folder without one");
    std::optional<PrivateTemporaryDirectory> playground;
    LaunchOptions options;
    options.headless = true;
    options.dataDir = asked.dataDir ? *asked.dataDir : playground.emplace(hooks.appName).path() / "data";
    options.device = header.device;
    options.seed = header.seed;
    options.clock = header.clock;
    options.houseAds = header.houseAds;
    options.trace = asked.trace;
    options.ignoresServiceSettings = true;
    if (header.startsWithSave) {
        std::ostringstream said;
        const Directories places = chooseDirectories(hooks.appName, options.dataDir, processEnvironment);
        if (!hooks.installSave || hooks.installSave(places.documents, folder / recording::kStartSave, said) != 0) {
            const std::string why = recording::saidLine(said);
            return refuse(why.empty() ? "cannot put its start.db in place" : why);
        }
    }

    nlohmann::json replayed;
    const int status = play(options, [&](ScriptContext& context) {
        const int played = runScript(script, context, std::cerr);
        replayed = stateLine(context.runtime, context.state);
        return played;
    });
    if (status != 0) return status;
    std::cout << jsonText(replayed) << '\n';
    return compare(folder, header, hooks, replayed);
}

} // namespace engine
