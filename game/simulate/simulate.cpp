#include "game/simulate/simulate.hpp"

#include "engine/backend/CommandLine.hpp"
#include "engine/backend/LaunchSetup.hpp"
#include "game/app/helpers/saveTransfer.hpp"
#include "game/simulate/economyBot.hpp"
#include "game/simulate/progressLine.hpp"
#include "game/simulate/reportChart.hpp"
#include "game/simulate/reportTables.hpp"
#include "game/simulate/stalls.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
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

engine::LaunchOptions launchOptions(const std::vector<std::string>& args) {
    engine::CommandLine parsed;
    try {
        parsed = engine::parseCommandLine(args);
    } catch (const engine::CommandLineError& error) {
        throw BadOptions{error.what()};
    }
    if (parsed.options.headless || !parsed.options.script.empty()) throw BadOptions{"--simulate plays no script"};
    if (parsed.help || parsed.version) throw BadOptions{"--help and --version go alone"};
    engine::LaunchOptions options = parsed.options;
    const bool seeded = std::any_of(args.begin(), args.end(), [](const std::string& word) {
        return word == "--seed" || word.rfind("--seed=", 0) == 0;
    });
    if (!seeded) options.seed = kDefaultSeed;
    options.headless = true;
    options.undrawn = true;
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

int writeReport(const std::vector<EconomyRecord>& runs, const fs::path& dir) {
    std::string problem;
    const bool written = writeFile(
                             dir / "timeline.csv", [&](std::ostream& out) { writeTimeline(runs, out); }, problem) &&
                         writeFile(
                             dir / "purchases.csv", [&](std::ostream& out) { writePurchases(runs, out); }, problem) &&
                         writeChart(runs, dir / "report.png", dir / "report.svg", problem);
    if (!written) {
        std::cerr << "vorpido: " << problem << '\n';
        return 1;
    }
    return 0;
}

// The played hours, the wall time, where the report is, and each run's stalls.
void printSummary(const std::vector<EconomyRecord>& runs, double wall, const fs::path& dir) {
    const bool stopped = std::any_of(runs.begin(), runs.end(), [](const EconomyRecord& r) { return r.stopped; });
    char summary[160];
    std::snprintf(summary, sizeof summary, "Played %s%g virtual hours%s in %.1f s of wall time; ",
                  runs.size() > 1 ? (std::to_string(runs.size()) + " runs of ").c_str() : "",
                  runs.front().options.hours, stopped ? " (stopped early)" : "", wall);
    std::cout << summary << "report in " << dir.string() << ": timeline.csv, purchases.csv, report.png, report.svg\n";
    for (const EconomyRecord& record : runs)
        std::cout << (record.run.empty() ? "" : record.run + ": ")
                  << "stalls: " << stallSummary(record, findStalls(record)) << '\n';
}

// A fresh place to play for every run; the player's save is copied, never
// played on. Throws BadOptions when the save cannot be copied (the copy has
// said why), std::filesystem::filesystem_error when there is no place.
class Playground {
public:
    Playground(const engine::LaunchOptions& options, const std::string& appName)
        : place_(appName + "-simulation", playgroundParent()), options_(options) {
        if (options.dataDir) {
            std::ostringstream said;
            if (saveTransfer::exportSave(*options.dataDir, place_.path() / "data.db", said, std::cerr) != 0)
                throw BadOptions{""};
        }
        options_.dataDir = place_.path();
    }
    const engine::LaunchOptions& options() const { return options_; }

private:
    engine::PrivateTemporaryDirectory place_;
    engine::LaunchOptions options_;
};

} // namespace

int run(const std::vector<std::string>& args, engine::GameHooks hooks, std::function<Game&()> game) {
    SimulationCommandLine commandLine;
    engine::LaunchOptions options;
    std::vector<ComparedRun> plan;
    std::unique_ptr<Playground> first;
    try {
        commandLine = parseSimulation(args);
        if (commandLine.help) {
            std::cout << helpText();
            return 0;
        }
        if (!(commandLine.simulation.hours > 0)) throw BadOptions{"--simulate HOURS is missing"};
        options = launchOptions(commandLine.launchArguments);
        plan = commandLine.compared.empty() ? std::vector<ComparedRun>{{"", commandLine.simulation}}
                                            : commandLine.compared;
        first = std::make_unique<Playground>(options, hooks.appName);
        expectWritableDirectory(commandLine.simulation.report);
    } catch (const SimulationOptionError& error) {
        std::cerr << "vorpido: " << error.what() << '\n';
        return 2;
    } catch (const BadOptions& bad) {
        if (!bad.message.empty()) std::cerr << "vorpido: " << bad.message << '\n';
        return 2;
    } catch (const fs::filesystem_error& error) {
        std::cerr << "vorpido: cannot make a place to play: " << error.what() << '\n';
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const double runSeconds = commandLine.simulation.hours * 3600;
    ProgressLine bar(runSeconds * static_cast<double>(plan.size()), std::cerr, standardErrorIsTerminal());
    std::vector<EconomyRecord> records;
    for (const ComparedRun& planned : plan) {
        std::unique_ptr<Playground> playground = std::move(first);
        try {
            if (!playground) playground = std::make_unique<Playground>(options, hooks.appName);
        } catch (const fs::filesystem_error& error) {
            std::cerr << "vorpido: cannot make a place to play: " << error.what() << '\n';
            return 1;
        } catch (const BadOptions&) {
            return 1;
        }
        const double done = runSeconds * static_cast<double>(records.size());
        const int status = engine::runDrivenSession(playground->options(), hooks, [&](engine::ScriptContext& session) {
            EconomyBot bot(game(), session, planned.options);
            records.push_back(bot.play([&](double seconds) { bar.update(done + seconds); }));
            records.back().run = planned.label;
            return 0;
        });
        if (status != 0) return status;
        if (records.back().stopped) break;
    }
    bar.finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (const int status = writeReport(records, commandLine.simulation.report); status != 0) return status;
    printSummary(records, wall, commandLine.simulation.report);
    return 0;
}

} // namespace vorpido::simulate
