/*
 * Runs one bot-played session from the command line to the finished report. The words are split
 * into simulation and launch options, a temporary directory is set up for the save, and the report
 * directory is tested before the engine starts. The engine then calls back into play, where the
 * bot fills an EconomyRecord that is written out as two tables and a chart. Bad options and setup
 * failures end the run before a session exists, with a message on standard error.
 */
#include "game/simulate/simulate.hpp"

#include "engine/backend/CommandLine.hpp"
#include "engine/backend/LaunchSetup.hpp"
#include "game/app/helpers/saveTransfer.hpp"
#include "game/simulate/economyBot.hpp"
#include "game/simulate/progressLine.hpp"
#include "game/simulate/reportChart.hpp"
#include "game/simulate/reportTables.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vorpido::simulate {
namespace fs = std::filesystem;
namespace {

// The same dice for every run unless asked otherwise, so two reports compare.
constexpr uint64_t kDefaultSeed = 1;

// Thrown by the helpers below and caught in run, which prints the message and returns 2.
struct BadOptions {
    std::string message;
};

// Takes the words parseSimulation did not use. The engine's own parse error is rethrown as
// BadOptions, so run reports it like the other option mistakes.
engine::LaunchOptions launchOptions(const std::vector<std::string>& args) {
    engine::CommandLine parsed;
    try {
        parsed = engine::parseCommandLine(args);
    } catch (const engine::CommandLineError& error) {
        throw BadOptions{error.what()};
    }
    // Tested before headless is forced on below; after that the flag would no longer show what the
    // user asked for.
    if (parsed.options.headless || !parsed.options.script.empty()) throw BadOptions{"--simulate plays no script"};
    if (parsed.help || parsed.version) throw BadOptions{"--help and --version go alone"};
    engine::LaunchOptions options = parsed.options;
    // Looks at the words rather than the parsed seed, so that an explicit --seed 0 is kept and not
    // mistaken for a missing option. Both --seed 7 and --seed=7 count.
    const bool seeded = std::any_of(args.begin(), args.end(), [](const std::string& word) {
        return word == "--seed" || word.rfind("--seed=", 0) == 0;
    });
    if (!seeded) options.seed = kDefaultSeed;
    options.headless = true;
    // House ads are no part of the variant's balance, and their cards would stop the taps.
    options.houseAds = false;
    return options;
}

// The run's save is thrown away at its end, so it is kept in memory where the
// system offers a place for it: a disk's syncs would cost more than the play.
fs::path playgroundParent() {
    std::error_code error;
    // The error_code form makes a system without /dev/shm fall through to the usual temporary
    // directory instead of throwing. Creating files in a directory takes both write and search
    // permission, hence the two flags.
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

// Makes the directory when it is missing; throws when it cannot be written.
void expectWritableDirectory(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    // create_directories reports no error for a directory that already exists, so its permissions
    // are asked for separately.
    if (error || !fs::is_directory(dir) || access(dir.c_str(), W_OK | X_OK) != 0)
        throw BadOptions{"cannot write the report to " + dir.string() +
                         (error ? ": " + error.message() : std::string(": not a writable directory"))};
}

bool writeFile(const fs::path& file, const std::function<void(std::ostream&)>& write, std::string& problem) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    write(out);
    // Closing flushes the last buffered bytes, so the state is read after it: a disk that fills up
    // may show only here. A file that could not be opened ends at the same test, since writes to a
    // failed stream do nothing.
    out.close();
    if (!out) problem = "cannot write " + file.string();
    return static_cast<bool>(out);
}

int writeReport(const EconomyRecord& record, const fs::path& dir) {
    std::string problem;
    // The && chain stops at the first failure, so problem describes that one; files written before
    // it stay in the directory.
    const bool written = writeFile(
                             dir / "timeline.csv", [&](std::ostream& out) { writeTimeline(record, out); }, problem) &&
                         writeFile(
                             dir / "purchases.csv", [&](std::ostream& out) { writePurchases(record, out); }, problem) &&
                         writeChart(record, dir / "report.png", dir / "report.svg", problem);
    if (!written) {
        std::cerr << "vorpido: " << problem << '\n';
        return 1;
    }
    return 0;
}

int play(engine::ScriptContext& session, Game& game, const SimulationOptions& simulation) {
    const auto start = std::chrono::steady_clock::now();
    // Lives outside the block because the bar and the bot end with it, before the report is
    // written. The bar is declared first, as the bot's callback refers to it.
    EconomyRecord record;
    {
        ProgressLine bar(simulation.hours * 3600, std::cerr, standardErrorIsTerminal());
        EconomyBot bot(game, session, simulation);
        record = bot.play([&bar](double seconds) { bar.update(seconds); });
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (const int status = writeReport(record, simulation.report); status != 0) return status;
    char summary[160];
    // The hours come from the last recorded row, not from the request, so a run stopped early
    // shows how far it got: 5400 seconds print as 1.5.
    std::snprintf(summary, sizeof summary, "Played %g virtual hours%s in %.1f s of wall time; ",
                  record.rows.empty() ? 0.0 : record.rows.back().seconds / 3600,
                  record.stopped ? " (stopped early)" : "", wall);
    std::cout << summary << "report in " << simulation.report.string()
              << ": timeline.csv, purchases.csv, report.png, report.svg\n";
    return 0;
}

} // namespace

int run(const std::vector<std::string>& args, engine::GameHooks hooks, std::function<Game&()> game) {
    SimulationCommandLine commandLine;
    engine::LaunchOptions options;
    // Declared outside the try block so that the directory lasts until the driven session has
    // returned.
    std::optional<engine::PrivateTemporaryDirectory> playground;
    try {
        commandLine = parseSimulation(args);
        if (commandLine.help) {
            std::cout << helpText();
            return 0;
        }
        options = launchOptions(commandLine.launchArguments);
        playground.emplace(hooks.appName + "-simulation", playgroundParent());
        // The player's save is copied, never played on.
        if (options.dataDir) {
            // The copy's ordinary messages are collected here and dropped; its errors still reach
            // the terminal.
            std::ostringstream said;
            if (saveTransfer::exportSave(*options.dataDir, playground->path() / "data.db", said, std::cerr) != 0)
                return 2;
        }
        // Must follow the copy above, which reads the player's directory from this same field.
        // From here on the session works in the temporary one.
        options.dataDir = playground->path();
        // Tested before the play, so that an unusable directory does not cost a whole run.
        expectWritableDirectory(commandLine.simulation.report);
    } catch (const SimulationOptionError& error) {
        std::cerr << "vorpido: " << error.what() << '\n';
        return 2;
    } catch (const BadOptions& bad) {
        std::cerr << "vorpido: " << bad.message << '\n';
        return 2;
    } catch (const fs::filesystem_error& error) {
        std::cerr << "vorpido: cannot make a place to play: " << error.what() << '\n';
        return 1;
    }
    const SimulationOptions simulation = commandLine.simulation;
    // The game is fetched inside the callback, not before, because hooks.start has to build it
    // first.
    return engine::runDrivenSession(options, std::move(hooks),
                                    [&](engine::ScriptContext& session) { return play(session, game(), simulation); });
}

} // namespace vorpido::simulate
