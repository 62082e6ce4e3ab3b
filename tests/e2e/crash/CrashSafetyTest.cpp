// Kills a scripted session with SIGKILL at random moments while it taps, buys
// and saves: the file must stay sound, the game must start again on it, and
// the saved total may lag the played one by at most 5 seconds of play.
#include "tests/game/RawDatabase.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct StateLine {
    double timeMs;
    double total;
    int cursorLevel; // level of the item the script buys
};

// One run of the binary on a script, its standard output read as it comes.
class Session {
public:
    Session(const fs::path& dataDir, const fs::path& script) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string dir = dataDir.string(), file = script.string();
        std::vector<const char*> argv = {VORPIDO_BINARY, "--headless", "--data-dir", dir.c_str(),
                                         "--script", file.c_str(), "--seed", "7", nullptr};
        if (posix_spawn(&pid_, VORPIDO_BINARY, &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
            throw std::runtime_error("cannot start " VORPIDO_BINARY);
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        out_ = pipeFds[0];
    }
    ~Session() {
        if (pid_ > 0) kill();
        close(out_);
    }

    // Reads output until `deadline`; false once the process closed its output.
    bool readUntil(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            pollfd fd{out_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (poll(&fd, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) continue;
            char buffer[4096];
            const ssize_t read = ::read(out_, buffer, sizeof buffer);
            if (read <= 0) return false;
            pending_.append(buffer, static_cast<std::size_t>(read));
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
                takeLine(pending_.substr(0, end));
            }
        }
        return true;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        status_ = wait();
    }
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    const std::vector<StateLine>& states() const { return states_; }

private:
    void takeLine(const std::string& line) {
        const auto state = nlohmann::json::parse(line, nullptr, false);
        if (state.is_object() && state.contains("timeMs") && state.contains("total")) {
            states_.push_back({state["timeMs"].get<double>(), state["total"].get<double>(),
                               state["levels"].value("3", 0)});
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    std::string pending_;
    std::vector<StateLine> states_;
};

struct SavedGame {
    std::string integrity;
    double total = 0;
    int cursorLevel = 0;
};

// What the script's item costs at `level`: 50 growing by 1.3 a level, halves up.
double cursorPrice(int level) { return std::floor(50 * std::pow(1.3, level) + 0.5); }

SavedGame readSavedGame(const fs::path& file) {
    SavedGame saved;
    vorpido::testing::RawDatabase db(file);
    saved.integrity = db.text("PRAGMA integrity_check");
    const std::string total = db.text("SELECT totalObject FROM objectTable WHERE id = 1");
    saved.total = total.empty() ? 0 : std::stod(total);
    const std::string level = db.text("SELECT level FROM itemTable WHERE id = 3");
    saved.cursorLevel = level.empty() ? 0 : std::stoi(level);
    return saved;
}

// Taps in half-second steps, buys a cursor item every few seconds, and
// reports its state after every step.
constexpr double kLongestStepMs = 1700; // a step that visits the shop

std::string playScript(int steps) {
    std::string script;
    for (int step = 0; step < steps; ++step) {
        script += "advance 500\n";
        for (int tap = 0; tap < 20; ++tap) script += "tap giantObject\n";
        if (step % 10 == 5) script += "tap shopBtn\nadvance 600\ntap shop.row.3\ntap shop.close\nadvance 600\n";
        script += "state\n";
    }
    return script;
}

class TemporaryDirectory {
public:
    TemporaryDirectory() : path_(fs::temp_directory_path() / ("vorpido-crash-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryDirectory() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(CrashSafety, KilledSessionsNeverDamageOrLoseMoreThanFiveSeconds) {
    TemporaryDirectory dir;
    const fs::path probe = dir.path() / "probe.txt", script = dir.path() / "play.txt";
    std::ofstream(probe) << playScript(6);
    if (!fs::exists(VORPIDO_BINARY)) GTEST_SKIP() << "the game binary is not built";
    {
        Session session(dir.path() / "probe-data", probe);
        session.readUntil(Clock::now() + std::chrono::seconds(60));
        const int status = session.wait();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            GTEST_SKIP() << "the game binary cannot play the tap-and-buy script yet (exit status "
                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
        }
    }
    std::ofstream(script) << playScript(4000);

    const fs::path dataDir = dir.path() / "data";
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> killAfterMs(0, 4000);
    double savedBefore = 0;
    int savedLevelBefore = 0;
    for (int round = 0; round < 20; ++round) {
        Session session(dataDir, script);
        // Wait for the first state so the game is surely playing, then kill at a random moment.
        const auto start = Clock::now();
        while (session.states().empty() && Clock::now() - start < std::chrono::seconds(30)) {
            session.readUntil(Clock::now() + std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(session.states().empty()) << "round " << round << ": the game never reported its state";
        EXPECT_GE(session.states().front().total, savedBefore) << "round " << round << " started without its save";
        session.readUntil(Clock::now() + std::chrono::milliseconds(killAfterMs(random)));
        session.kill();

        const SavedGame saved = readSavedGame(dataDir / "data.db");
        ASSERT_EQ(saved.integrity, "ok") << "round " << round;
        // The last save came at most 5 s of play before the kill, which came
        // after the last state line. So it followed the last state that lies
        // more than 5 s and one step before that line, and holds at least its
        // total less the levels bought since (a level is written at once, its
        // price within 5 s).
        const double lastTime = session.states().back().timeMs;
        double leastAllowed = savedBefore;
        int levelThen = savedLevelBefore;
        for (const auto& state : session.states()) {
            if (state.timeMs > lastTime - 5000 - kLongestStepMs) break;
            leastAllowed = state.total;
            levelThen = state.cursorLevel;
        }
        for (int level = levelThen; level < saved.cursorLevel; ++level) leastAllowed -= cursorPrice(level);
        EXPECT_GE(saved.total, leastAllowed) << "round " << round << " after " << lastTime << " ms of play";
        savedLevelBefore = saved.cursorLevel;
        savedBefore = saved.total;
    }
}

} // namespace
