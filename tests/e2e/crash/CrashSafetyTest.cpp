// Kills a scripted session with SIGKILL at random moments while it taps, buys
// and saves, right after purchases, and during a first start: the file must
// stay sound, the game must start again on it, the saved total may lag the
// played one by at most 5 seconds of play, and a saved level always comes
// with its price.
#include "tests/game/RawDatabase.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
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
        std::vector<const char*> argv = {VORPIDO_BINARY, "--headless", "--data-dir", dir.c_str(), "--script",
                                         file.c_str(),   "--seed",     "7",          nullptr};
        if (posix_spawn(&pid_, VORPIDO_BINARY, &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
            throw std::runtime_error("cannot start " VORPIDO_BINARY);
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        out_ = pipeFds[0];
    }
    ~Session() { // NOLINT(bugprone-exception-escape): only out of memory, which ends the test anyway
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
    // Kills it, then reads what it wrote before it died.
    void kill() {
        ::kill(pid_, SIGKILL);
        status_ = wait();
        readUntil(Clock::now() + std::chrono::seconds(5));
    }
    void signal(int number) { ::kill(pid_, number); }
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
            states_.push_back(
                {state["timeMs"].get<double>(), state["total"].get<double>(), state["levels"].value("3", 0)});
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

// Everything earned: the total plus what the levels owned cost. It never
// falls, so a file that holds a level without its price shows more than the
// game ever had.
double earned(double total, int cursorLevel) {
    for (int level = 0; level < cursorLevel; ++level) total += cursorPrice(level);
    return total;
}

SavedGame readSavedGame(const fs::path& file) {
    SavedGame saved;
    if (!fs::exists(file)) return {"ok", 0, 0};
    vorpido::testing::RawDatabase db(file);
    saved.integrity = db.text("PRAGMA integrity_check");
    const std::string total = db.text("SELECT totalObject FROM objectTable WHERE id = 1");
    saved.total = total.empty() ? 0 : std::stod(total);
    const std::string level = db.text("SELECT level FROM itemTable WHERE id = 3");
    saved.cursorLevel = level.empty() ? 0 : std::stoi(level);
    return saved;
}

// Closes the launch advertisement, then taps in half-second steps, buys a
// cursor item every few seconds, and reports its state after every step.
constexpr double kLongestStepMs = 1700; // a step that visits the shop

std::string playScript(int steps) {
    std::string script = "tap ad.close\n";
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

bool gameCanPlay(const fs::path& probe) {
    Session session(probe.parent_path() / "probe-data", probe);
    session.readUntil(Clock::now() + std::chrono::seconds(60));
    const int status = session.wait();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How a round ends.
enum class Kill { AtRandom, RightAfterAPurchase };

TEST(CrashSafety, KilledSessionsNeverDamageOrLoseMoreThanFiveSeconds) {
    TemporaryDirectory dir;
    const fs::path probe = dir.path() / "probe.txt", script = dir.path() / "play.txt";
    std::ofstream(probe) << playScript(6);
    if (!fs::exists(VORPIDO_BINARY)) GTEST_SKIP() << "the game binary is not built";
    ASSERT_TRUE(gameCanPlay(probe)) << "the game cannot play the tap-and-buy script";
    std::ofstream(script) << playScript(4000);

    const fs::path dataDir = dir.path() / "data";
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> killAfterMs(0, 4000);
    double savedBefore = 0;
    int savedLevelBefore = 0;
    for (int round = 0; round < 20; ++round) {
        const Kill how = round % 2 ? Kill::RightAfterAPurchase : Kill::AtRandom;
        Session session(dataDir, script);
        // Wait for the first state so the game is surely playing.
        const auto start = Clock::now();
        while (session.states().empty() && Clock::now() - start < std::chrono::seconds(30)) {
            session.readUntil(Clock::now() + std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(session.states().empty()) << "round " << round << ": the game never reported its state";
        EXPECT_GE(session.states().front().total, savedBefore) << "round " << round << " started without its save";
        if (how == Kill::AtRandom) {
            session.readUntil(Clock::now() + std::chrono::milliseconds(killAfterMs(random)));
        } else {
            const int levelAtStart = session.states().front().cursorLevel;
            // Purchases come every few seconds while they are affordable.
            while (session.states().back().cursorLevel == levelAtStart &&
                   Clock::now() - start < std::chrono::seconds(8))
                session.readUntil(Clock::now() + std::chrono::milliseconds(1));
        }
        session.kill();

        const SavedGame saved = readSavedGame(dataDir / "data.db");
        ASSERT_EQ(saved.integrity, "ok") << "round " << round;
        // The last save came at most 5 s of play before the kill, which came
        // after the last state line. So it followed the last state that lies
        // more than 5 s and one step before that line, and holds at least all
        // that was earned by then.
        const double lastTime = session.states().back().timeMs;
        double leastEarned = earned(savedBefore, savedLevelBefore), mostEarned = leastEarned, biggestStep = 0;
        for (const auto& state : session.states()) {
            const double now = earned(state.total, state.cursorLevel);
            biggestStep = std::max(biggestStep, now - mostEarned);
            mostEarned = std::max(mostEarned, now);
            if (state.timeMs <= lastTime - 5000 - kLongestStepMs) leastEarned = now;
        }
        const double savedEarned = earned(saved.total, saved.cursorLevel);
        EXPECT_GE(savedEarned, leastEarned) << "round " << round << " after " << lastTime << " ms of play";
        // At most the step that was running when it died is not in a state line.
        EXPECT_LE(savedEarned, mostEarned + 2 * biggestStep + 1)
            << "round " << round << ": a level was saved without its price (level " << saved.cursorLevel << ")";
        if (how == Kill::RightAfterAPurchase) {
            EXPECT_GE(saved.cursorLevel, session.states().back().cursorLevel) << "round " << round;
        }
        savedLevelBefore = saved.cursorLevel;
        savedBefore = saved.total;
    }
}

// A first start killed at any moment leaves a file the next start plays on.
TEST(CrashSafety, AKilledFirstStartLeavesAFileTheNextStartPlaysOn) {
    TemporaryDirectory dir;
    const fs::path script = dir.path() / "play.txt";
    std::ofstream(script) << playScript(10);
    if (!fs::exists(VORPIDO_BINARY)) GTEST_SKIP() << "the game binary is not built";
    ASSERT_TRUE(gameCanPlay(script)) << "the game cannot play the tap-and-buy script";

    std::mt19937 random(20240602);
    for (int round = 0; round < 12; ++round) {
        const fs::path dataDir = dir.path() / ("first-" + std::to_string(round));
        {
            Session session(dataDir, script);
            // The start takes a few hundred milliseconds; kill somewhere in it.
            session.readUntil(Clock::now() +
                              std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
            session.kill();
        }
        ASSERT_EQ(readSavedGame(dataDir / "data.db").integrity, "ok") << "round " << round;
        Session again(dataDir, script);
        again.readUntil(Clock::now() + std::chrono::seconds(60));
        const int status = again.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        ASSERT_FALSE(again.states().empty()) << "round " << round;
        EXPECT_EQ(readSavedGame(dataDir / "data.db").integrity, "ok");
        EXPECT_GT(again.states().back().total, 0) << "round " << round << ": it plays";
    }
}

// Runs one of the binary's save options on `dataDir` and kills it after
// `killAfter` unless it ended before; returns true when it was killed.
bool runToolKilled(const fs::path& dataDir, const char* option, const fs::path& file,
                   std::chrono::microseconds killAfter) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string dir = dataDir.string(), value = file.string();
    std::vector<const char*> argv = {VORPIDO_BINARY, "--data-dir", dir.c_str(), option, value.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, VORPIDO_BINARY, &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0)
        throw std::runtime_error("cannot start " VORPIDO_BINARY);
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(killAfter);
    const bool killed = ::kill(pid, SIGKILL) == 0 && waitpid(pid, nullptr, WNOHANG) == 0;
    waitpid(pid, nullptr, 0);
    return killed;
}

// Imports and exports killed at any moment leave a whole save (the old one or
// the new one) and an export that is whole or absent; the game plays on.
TEST(CrashSafety, KilledImportsAndExportsLeaveWholeSaves) {
    TemporaryDirectory dir;
    const fs::path script = dir.path() / "play.txt", dataDir = dir.path() / "data";
    std::ofstream(script) << playScript(10);
    if (!fs::exists(VORPIDO_BINARY)) GTEST_SKIP() << "the game binary is not built";
    {
        Session played(dataDir, script);
        played.readUntil(Clock::now() + std::chrono::seconds(60));
        ASSERT_EQ(played.wait(), 0) << "the game cannot play the tap-and-buy script";
    }
    // Two saves to import by turns: the fixture and an export of the one played.
    const fs::path fixture = dir.path() / "fixture.db";
    fs::copy_file(fs::path(VORPIDO_FIXTURES) / "saves" / "today-export.db", fixture);
    const fs::path ownExport = dir.path() / "own.db", out = dir.path() / "out.db";
    ASSERT_FALSE(runToolKilled(dataDir, "--export-save", ownExport, std::chrono::seconds(10)));
    const double totals[] = {readSavedGame(fixture).total, readSavedGame(ownExport).total};

    std::mt19937 random(20240603);
    std::uniform_int_distribution<int> killAfterUs(0, 30000);
    int killed = 0;
    for (int round = 0; round < 40; ++round) {
        const bool importing = round % 2 == 0;
        const SavedGame before = readSavedGame(dataDir / "data.db");
        killed += runToolKilled(dataDir, importing ? "--import-save" : "--export-save",
                                importing ? (round % 4 == 0 ? fixture : ownExport) : out,
                                std::chrono::microseconds(killAfterUs(random)));
        const SavedGame saved = readSavedGame(dataDir / "data.db");
        ASSERT_EQ(saved.integrity, "ok") << "round " << round;
        EXPECT_TRUE(saved.total == totals[0] || saved.total == totals[1]) << "round " << round << ": " << saved.total;
        if (!importing) {
            EXPECT_EQ(saved.total, before.total) << "round " << round << ": an export changed the save";
            if (fs::exists(out)) {
                EXPECT_EQ(readSavedGame(out).integrity, "ok") << "round " << round;
            }
        }
    }
    EXPECT_GT(killed, 10) << "most rounds were killed before they ended";
    Session again(dataDir, script);
    again.readUntil(Clock::now() + std::chrono::seconds(60));
    EXPECT_EQ(again.wait(), 0);
    EXPECT_FALSE(again.states().empty());
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dataDir / "backups", ignored))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left over: " << entry.path();
}

// Stopping a session from outside saves it, as closing the window does.
TEST(CrashSafety, AStopSignalEndsASessionAsClosingTheWindowDoes) {
    TemporaryDirectory dir;
    const fs::path script = dir.path() / "play.txt";
    std::ofstream(script) << playScript(2) << "advance 600000\nstate\n";
    if (!fs::exists(VORPIDO_BINARY)) GTEST_SKIP() << "the game binary is not built";
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        const fs::path dataDir = dir.path() / ("stopped-" + std::to_string(number));
        Session session(dataDir, script);
        const auto start = Clock::now();
        while (session.states().size() < 2 && Clock::now() - start < std::chrono::seconds(30))
            session.readUntil(Clock::now() + std::chrono::milliseconds(20));
        ASSERT_EQ(session.states().size(), 2u);
        session.signal(number);
        const auto signalled = Clock::now();
        session.readUntil(signalled + std::chrono::seconds(30));
        const int status = session.wait();
        EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(20)) << "it never ended";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(session.states().size(), 2u) << "the rest of the script did not run";
        EXPECT_GE(readSavedGame(dataDir / "data.db").total, session.states().back().total) << "saved on the way out";
    }
}

} // namespace
