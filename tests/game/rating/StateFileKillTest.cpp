// Kills a process with SIGKILL while it rewrites a prompt's state file over
// and over: the file must always hold either the old state or the new one.
#include "game/support/ratingWrapper.hpp"
#include "tests/game/rating/RatingWorld.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vorpido {
namespace {

const RatingAlert kAlert{"Rate it!", "Would you?", {"Rate", "Later", "Never"}};

// In the child: asks for ever, answering each alert with "later", so the
// file cycles through the counts 1, 2 and 0. Tells the parent after the
// first write.
[[noreturn]] void rewriteForEver(testing::RatingWorld& world, int readyFd) {
    RatingWrapper rating(world.platform(), "com.example.game", Market::Google, 3, kAlert, "rate1");
    rating.askToRate();
    const char ready = 'r';
    if (::write(readyFd, &ready, 1) != 1) ::_exit(1);
    for (;;) {
        rating.askToRate();
        if (world.alerts().isShowing()) world.alerts().press(2);
    }
}

bool waitForByte(int fd) {
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, 10'000) == 1 && ::read(fd, &byte, 1) == 1;
}

TEST(RatingStateFile, AKilledWriterLeavesTheOldStateOrTheNewNeverABrokenFile) {
    testing::RatingWorld world;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 20'000);
    for (int round = 0; round < 25; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeFds[0]);
            rewriteForEver(world, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        const bool started = waitForByte(pipeFds[0]);
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(started) << "round " << round << ": the writer never wrote";
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";

        const auto state = world.stateFile("rate1.dat");
        ASSERT_TRUE(state.has_value()) << "round " << round;
        const bool sound = *state == testing::ratingState(false, true, 0) ||
                           *state == testing::ratingState(false, true, 1) ||
                           *state == testing::ratingState(false, true, 2);
        ASSERT_TRUE(sound) << "round " << round << ": " << state->dump();
        const RatingWrapper reloaded(world.platform(), "com.example.game", Market::Google, 3, kAlert, "rate1");
        EXPECT_EQ(reloaded.currentCheckCount(), (*state)["currentCheckCount"]);
    }
}

} // namespace
} // namespace vorpido
