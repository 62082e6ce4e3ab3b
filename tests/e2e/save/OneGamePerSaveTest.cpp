// Two launches on one data folder: the second says in one line that the game
// is already running with this save and exits without touching it; an import
// is refused the same way; a killed game never blocks the next start.
#include "tests/e2e/save/SaveTools.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

bool isLockTaken(const fs::path& lockFile) {
    const int descriptor = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool taken = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return taken;
}

// A game that plays a long session on `dataDir` until it is killed.
class RunningGame {
public:
    RunningGame(const fs::path& dataDir, const fs::path& script) {
        std::ofstream(script) << "tap ad.close\nadvance 500\ntap giantObject\nadvance 86400000\n";
        const std::string dir = dataDir.string(), file = script.string();
        std::vector<const char*> argv = {VORPIDO_BINARY, "--headless", "--data-dir", dir.c_str(),
                                         "--script",     file.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn(&pid_, VORPIDO_BINARY, &actions, nullptr, const_cast<char**>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        const auto start = std::chrono::steady_clock::now();
        while (!isLockTaken(dataDir / "data.db.lock") &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~RunningGame() { kill(); }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// The lock as another game holds it, so the save stays still while it is looked at.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file) : descriptor_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        ::flock(descriptor_, LOCK_EX);
    }
    ~HeldLock() { ::close(descriptor_); }

private:
    int descriptor_;
};

std::string saveBytes(const Player& player) {
    return bytesOf(player.dataDir() / "data.db") + bytesOf(player.dataDir() / "data.db-wal");
}

TEST(OneGamePerSave, ASecondLaunchOnTheSameSaveSaysSoAndExits) {
    Player player;
    TemporaryDirectory scratch;
    RunningGame first(player.dataDir(), scratch.path() / "long.txt");
    ASSERT_TRUE(isLockTaken(player.dataDir() / "data.db.lock")) << "the running game holds its save";

    const SessionOutput second = player.play("advance 6000\nstate\nexit\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.states().empty()) << "it did not play";
    ASSERT_EQ(second.errors.size(), 1u);
    EXPECT_EQ(second.errors[0], "vorpido: Vorpido is already running with this save (" + player.dataDir().string() +
                                    "); switch to that game, or close it first.");

    first.kill();
    const SessionOutput after = player.play("advance 500\nstate\nexit\n");
    EXPECT_EQ(after.status, 0) << "a killed game leaves no lock behind";
    EXPECT_EQ(after.states().size(), 1u);
}

TEST(OneGamePerSave, NeitherASecondLaunchNorAnImportTouchesAHeldSave) {
    Player player;
    TemporaryDirectory scratch;
    ASSERT_EQ(player.play("advance 500\n" + repeated("tap giantObject", 7) + "exit\n").status, 0);
    const std::string before = saveBytes(player);
    HeldLock held(player.dataDir() / "data.db.lock");

    const SessionOutput second = player.play("advance 6000\nstate\nexit\n");
    EXPECT_EQ(second.status, 1);
    const ToolRun importing =
        runTool(player.dataDir(), "--import-save", fixtureSave("today-export.db"), scratch.path());
    EXPECT_EQ(importing.status, 1);
    EXPECT_NE(importing.err.find("already running with this save"), std::string::npos) << importing.err;
    EXPECT_EQ(std::count(importing.err.begin(), importing.err.end(), '\n'), 1) << importing.err;
    EXPECT_FALSE(fs::exists(player.dataDir() / "backups"));
    EXPECT_TRUE(saveBytes(player) == before) << "neither wrote the save";
}

TEST(OneGamePerSave, GamesOnTwoDataFoldersPlaySideBySide) {
    Player one, two;
    TemporaryDirectory scratch;
    RunningGame first(one.dataDir(), scratch.path() / "long.txt");
    const SessionOutput other = two.play("advance 500\nstate\nexit\n");
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.states().size(), 1u);
}

} // namespace
} // namespace vorpido::testing
