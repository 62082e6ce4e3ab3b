// Start-up as a player meets it, each figure beside a bare SDL program doing
// the same in the same run (bench/children/minimal_window.cpp):
// - firstFrame: from spawning the built game (a first launch, on an empty
//   data directory) to its first frame presented in a window, in time and
//   in the processor time the program took;
// - memory: the resident memory of that window after a number of frames;
// - settledMemory: the same ten seconds on, once large pictures drawn from
//   kept copies alone have let their own pixels go;
// - headlessState: a headless session that starts, prints one `state` and
//   ends, against the bare program starting SDL's dummy video and ending,
//   in time and in processor time;
// - idleWindow: the share of a core the window takes over its first ten
//   seconds of frames, and over seconds 5 to 15 when it only idles, house
//   ads off, against the bare program's;
// - tapping: the frames a second of a minute in the window with the giant
//   burger clicked 40 times a second (house ads off, so no card is in the
//   way), against the bare program's frames a second in the same minute.
// A preloaded probe (bench/children/present_probe.cpp) tells the time and
// memory of each presented frame through a pipe; neither program changes
// for it. The windows open on $DISPLAY: under `xvfb-run -a -s "-screen 0
// 1280x1024x24"` the game's window is 519 x 922, as on a 1024-pixel-high
// desktop. Without a display SDL's offscreen driver stands in for one.
#include "bench/ReportedRuns.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kProbeFd = 100; // where the children find the probe's pipe
constexpr int kMemoryFrames = 120, kSettledMemoryFrames = 600;
constexpr int kTappingSeconds = 60, kTapsPerSecond = 40, kIdleSeconds = 15;
// The longest a child may go without a line from its probe: a minute to
// start, and the minute of clicking between its first frame and its last.
constexpr int kTimeoutMs = 60000 + 1000 * kTappingSeconds;
// The giant burger's centre as a fraction of the window (canvas 160, 319 of 320 x 568).
constexpr const char* kBurgerAt = "0.5,0.5616";

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One line of the probe: a presented frame.
struct Frame {
    long number = 0;
    double atMs = 0;
    double rssMegabytes = 0, peakMegabytes = 0;
    int width = 0, height = 0;
    double cpuMs = 0; // the processor time the program has taken so far
};

struct ChildRun {
    std::string error; // empty when the child did what was asked
    std::vector<Frame> frames;
    double endMs = 0; // from the spawn to the child's end
    double cpuMs = 0; // the processor time the child took, all its threads, user and system
};

struct TemporaryDirectory {
    std::filesystem::path path;
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorpido-startup-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
};

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// This process's environment with `extra` set on top.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!extra.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
    return entries;
}

std::map<std::string, std::string> windowEnvironment(int frames) {
    std::map<std::string, std::string> extra{{"LD_PRELOAD", VORPIDO_PRESENT_PROBE},
                                             {"VORPIDO_PROBE_FD", std::to_string(kProbeFd)},
                                             {"VORPIDO_PROBE_FRAMES", std::to_string(frames)},
                                             {"SDL_AUDIODRIVER", "dummy"}};
    if (!hasDisplay()) {
        extra["SDL_VIDEODRIVER"] = "offscreen";
        extra["DISPLAY"] = ":offscreen"; // the game asks for a display before it opens SDL
    }
    return extra;
}

std::optional<Frame> parseFrame(const std::string& line) {
    Frame frame;
    long long nanoseconds = 0;
    long rss = 0, peak = 0;
    std::istringstream in(line);
    long long cpuNanoseconds = 0;
    if (!(in >> frame.number >> nanoseconds >> rss >> peak >> frame.width >> frame.height >> cpuNanoseconds))
        return std::nullopt;
    frame.cpuMs = static_cast<double>(cpuNanoseconds) / 1e6;
    frame.atMs = static_cast<double>(nanoseconds) / 1e6;
    frame.rssMegabytes = rss / 1024.0;
    frame.peakMegabytes = peak / 1024.0;
    return frame;
}

// Runs `arguments` with `extra` in its environment, its output dropped,
// collecting the probe's lines until the child ends. Each child has a config
// folder of its own: the game keeps its window's place there, and a size left
// by another run would change what is measured.
ChildRun runChild(const std::vector<std::string>& arguments, std::map<std::string, std::string> extra) {
    const TemporaryDirectory config;
    extra["XDG_CONFIG_HOME"] = config.path.string();
    ChildRun run;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {"no pipe", {}, 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kProbeFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment = environmentWith(extra);
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const double start = nowMs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return {"cannot start " + arguments[0], {}, 0};
    }
    std::string pending;
    for (;;) {
        pollfd watched{pipeFds[0], POLLIN, 0};
        if (poll(&watched, 1, kTimeoutMs) <= 0) {
            run.error = arguments[0] + " took too long";
            kill(child, SIGKILL);
            break;
        }
        char buffer[512];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break; // the child has ended
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (auto frame = parseFrame(pending.substr(0, end))) {
                frame->atMs -= start;
                run.frames.push_back(*frame);
            }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.endMs = nowMs() - start;
    run.cpuMs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (run.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) run.error = arguments[0] + " failed";
    return run;
}

// A program's command line for a launch whose documents go to `data`.
using Launch = std::function<std::vector<std::string>(const std::filesystem::path& data)>;

// Each launch is a first one: the game starts on an empty data directory.
std::vector<std::string> gameWindow(const std::filesystem::path& data) {
    return {VORPIDO_GAME_BINARY, "--data-dir", data.string(), "--seed", "1", "--clock", "1700000000"};
}

std::vector<std::string> gameWindowWithoutAds(const std::filesystem::path& data) {
    std::vector<std::string> arguments = gameWindow(data);
    arguments.push_back("--no-ads");
    return arguments;
}

// The size the game gives its window here, for the bare program to match.
std::pair<int, int> gameWindowSize() {
    static const std::pair<int, int> size = [] {
        TemporaryDirectory data;
        const ChildRun run = runChild(gameWindow(data.path), windowEnvironment(1));
        if (run.frames.empty()) return std::pair{519, 922};
        return std::pair{run.frames.front().width, run.frames.front().height};
    }();
    return size;
}

std::vector<std::string> minimalWindow(const std::filesystem::path&) {
    const auto [width, height] = gameWindowSize();
    return {VORPIDO_MINIMAL_WINDOW, std::to_string(width), std::to_string(height)};
}

// Each iteration one launch to its `frames`th frame; the time is that frame's.
void windowRuns(benchmark::State& state, const Launch& launch, int frames) {
    double rss = 0, peak = 0, cpu = 0;
    int width = 0, height = 0;
    for (auto _ : state) {
        TemporaryDirectory data;
        const ChildRun run = runChild(launch(data.path), windowEnvironment(frames));
        if (!run.error.empty() || run.frames.empty() || run.frames.back().number != frames) {
            state.SkipWithError(run.error.empty() ? "the window presented too few frames" : run.error.c_str());
            return;
        }
        const Frame& last = run.frames.back();
        state.SetIterationTime(last.atMs / 1000);
        rss += last.rssMegabytes;
        peak += last.peakMegabytes;
        cpu += last.cpuMs;
        width = last.width;
        height = last.height;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rss_MB"] = rss / iterations;
    state.counters["peak_MB"] = peak / iterations;
    state.counters["cpu_ms"] = cpu / iterations;
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void firstFrameGame(benchmark::State& state) { windowRuns(state, gameWindow, 1); }
void firstFrameMinimal(benchmark::State& state) { windowRuns(state, minimalWindow, 1); }
void memoryGame(benchmark::State& state) { windowRuns(state, gameWindow, kMemoryFrames); }
void memoryMinimal(benchmark::State& state) { windowRuns(state, minimalWindow, kMemoryFrames); }
void settledMemoryGame(benchmark::State& state) { windowRuns(state, gameWindow, kSettledMemoryFrames); }
void settledMemoryMinimal(benchmark::State& state) { windowRuns(state, minimalWindow, kSettledMemoryFrames); }

// A share of a core a run took over seconds [from, to) after its first frame.
struct CoreShare {
    const char* counter;
    int from, to;
};

// The processor time between the first frames past `from` and past `to`
// seconds after the first frame, as a share of the time between them.
std::optional<double> shareOfCore(const std::vector<Frame>& frames, const CoreShare& share) {
    const auto past = [&](int seconds) {
        return std::find_if(frames.begin(), frames.end(),
                            [&](const Frame& frame) { return frame.atMs - frames.front().atMs >= 1000.0 * seconds; });
    };
    const auto begin = past(share.from), end = past(share.to);
    if (end == frames.end() || end->atMs <= begin->atMs) return std::nullopt;
    return (end->cpuMs - begin->cpuMs) / (end->atMs - begin->atMs);
}

// The seconds VORPIDO_PROBE_MARKS gives for `shares` ("5,10").
std::string marksFor(const std::vector<CoreShare>& shares) {
    std::string marks;
    for (const CoreShare& share : shares)
        for (const int seconds : {share.from, share.to})
            if (seconds > 0) marks += (marks.empty() ? "" : ",") + std::to_string(seconds);
    return marks;
}

// Each iteration one launch presenting for `seconds`, clicked `tapsPerSecond`
// times a second; the figures are its frames a second and its share of a
// core over each of `shares`, whose seconds come in order.
void timedWindowRuns(benchmark::State& state, const Launch& launch, int seconds, int tapsPerSecond,
                     const std::vector<CoreShare>& shares) {
    std::map<std::string, std::string> extra = windowEnvironment(0);
    extra["VORPIDO_PROBE_SECONDS"] = std::to_string(seconds);
    extra["VORPIDO_PROBE_TAPS_PER_SECOND"] = std::to_string(tapsPerSecond);
    extra["VORPIDO_PROBE_TAP_AT"] = kBurgerAt;
    extra["VORPIDO_PROBE_MARKS"] = marksFor(shares);
    double framesPerSecond = 0;
    std::vector<double> coreShares(shares.size());
    for (auto _ : state) {
        TemporaryDirectory data;
        const ChildRun run = runChild(launch(data.path), extra);
        if (!run.error.empty() || run.frames.size() < 2) {
            state.SkipWithError(run.error.empty() ? "the window presented too few frames" : run.error.c_str());
            return;
        }
        const Frame &first = run.frames.front(), &last = run.frames.back();
        state.SetIterationTime((last.atMs - first.atMs) / 1000);
        framesPerSecond += static_cast<double>(last.number - first.number) / ((last.atMs - first.atMs) / 1000);
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const std::optional<double> share = shareOfCore(run.frames, shares[i]);
            if (!share) {
                state.SkipWithError("the window presented no frame past a mark");
                return;
            }
            coreShares[i] += *share;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["fps"] = framesPerSecond / iterations;
    for (std::size_t i = 0; i < shares.size(); ++i)
        state.counters[shares[i].counter] = 100 * coreShares[i] / iterations;
}

void tappingGame(benchmark::State& state) {
    timedWindowRuns(state, gameWindowWithoutAds, kTappingSeconds, kTapsPerSecond,
                    {{"cpu_percent", 0, kTappingSeconds}});
}
void tappingMinimal(benchmark::State& state) {
    timedWindowRuns(state, minimalWindow, kTappingSeconds, 0, {{"cpu_percent", 0, kTappingSeconds}});
}

// The first ten seconds hold the start's own work after its first frame
// (pictures decoded, the ray's copies of its first turn); seconds 5 to 15
// are the window idling.
const std::vector<CoreShare> kIdleShares{{"cpu_percent", 0, 10}, {"steady_cpu_percent", 5, kIdleSeconds}};
void idleWindowGame(benchmark::State& state) {
    timedWindowRuns(state, gameWindowWithoutAds, kIdleSeconds, 0, kIdleShares);
}
void idleWindowMinimal(benchmark::State& state) { timedWindowRuns(state, minimalWindow, kIdleSeconds, 0, kIdleShares); }

// Each iteration one process from its spawn to its end.
void processRuns(benchmark::State& state, const Launch& launch, const std::map<std::string, std::string>& extra) {
    double cpu = 0;
    for (auto _ : state) {
        TemporaryDirectory data;
        const ChildRun run = runChild(launch(data.path), extra);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.endMs / 1000);
        cpu += run.cpuMs;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

void headlessStateGame(benchmark::State& state) {
    TemporaryDirectory scripts;
    const auto script = scripts.path / "state.txt";
    std::ofstream(script) << "state\n";
    processRuns(state,
                [&script](const std::filesystem::path& data) {
                    return std::vector<std::string>{VORPIDO_GAME_BINARY, "--headless", "--data-dir",
                                                    data.string(),       "--script",   script.string()};
                },
                {});
}

void headlessStateMinimal(benchmark::State& state) {
    processRuns(state, [](const std::filesystem::path&) { return std::vector<std::string>{VORPIDO_MINIMAL_WINDOW}; },
                {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
}

BENCHMARK(firstFrameGame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(firstFrameMinimal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryMinimal)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(settledMemoryGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(settledMemoryMinimal)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(headlessStateGame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(headlessStateMinimal)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(idleWindowGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(idleWindowMinimal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(tappingGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(tappingMinimal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints each of the game's figures as a multiple of the bare program's.
class MinimalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            Figures& figures = figures_[run.run_name.function_name];
            figures.ms = bench::secondsOf(run) * 1000;
            if (const auto rss = run.counters.find("rss_MB"); rss != run.counters.end()) figures.rss = rss->second;
            if (const auto fps = run.counters.find("fps"); fps != run.counters.end()) figures.fps = fps->second;
            if (const auto cpu = run.counters.find("cpu_percent"); cpu != run.counters.end()) figures.cpu = cpu->second;
            if (const auto cpu = run.counters.find("steady_cpu_percent"); cpu != run.counters.end())
                figures.steadyCpu = cpu->second;
            if (const auto cpu = run.counters.find("cpu_ms"); cpu != run.counters.end()) figures.cpuMs = cpu->second;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (const auto game = figures_.find("idleWindowGame"), floor = figures_.find("idleWindowMinimal");
            game != figures_.end() && floor != figures_.end() && floor->second.cpu > 0)
            std::printf("idle window, first 10 s: game %.1f %% of a core, bare SDL %.1f %%, %.1f x; "
                        "seconds 5-15: game %.1f %%, bare SDL %.1f %%, %.1f x\n",
                        game->second.cpu, floor->second.cpu, game->second.cpu / floor->second.cpu,
                        game->second.steadyCpu, floor->second.steadyCpu,
                        game->second.steadyCpu / floor->second.steadyCpu);
        if (const auto game = figures_.find("tappingGame"), floor = figures_.find("tappingMinimal");
            game != figures_.end() && floor != figures_.end())
            std::printf("tapping %d a second for %d s: game %.1f frames a second, bare SDL %.1f\n", kTapsPerSecond,
                        kTappingSeconds, game->second.fps, floor->second.fps);
        for (const std::string figure : {"firstFrame", "memory", "settledMemory", "headlessState"}) {
            const auto game = figures_.find(figure + "Game");
            const auto floor = figures_.find(figure + "Minimal");
            if (game == figures_.end() || floor == figures_.end() || floor->second.ms <= 0) continue;
            std::printf("%s:", figure.c_str());
            // The memory runs last a number of frames: their time says nothing.
            const bool memoryOnly = figure == "memory" || figure == "settledMemory";
            if (!memoryOnly) {
                std::printf(" game %.1f ms, bare SDL %.1f ms, %.1f x", game->second.ms, floor->second.ms,
                            game->second.ms / floor->second.ms);
                // On a loaded machine the time is mostly waiting; the processor time is the program's own.
                if (game->second.cpuMs > 0 && floor->second.cpuMs > 0)
                    std::printf("; processor %.1f ms against %.1f ms, %.1f x", game->second.cpuMs, floor->second.cpuMs,
                                game->second.cpuMs / floor->second.cpuMs);
            }
            if (game->second.rss > 0 && floor->second.rss > 0)
                std::printf("%s resident %.1f MB against %.1f MB, %.1f x", memoryOnly ? "" : ";", game->second.rss,
                            floor->second.rss, game->second.rss / floor->second.rss);
            std::printf("\n");
        }
    }

private:
    struct Figures {
        double ms = 0, rss = 0, fps = 0, cpu = 0, steadyCpu = 0, cpuMs = 0;
    };
    std::map<std::string, Figures> figures_;
};

} // namespace

int main(int argc, char** argv) {
    MinimalReporter reporter;
    return bench::runReportedTo(reporter, argc, argv);
}
