#include "engine/services/desktop/ChildProcess.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace engine::childProcess {

pid_t spawn(std::vector<std::string> args, void* fileActions) {
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], static_cast<posix_spawn_file_actions_t*>(fileActions), nullptr, argv.data(),
                     environ) != 0)
        return -1;
    return pid;
}

// Use spawn instead when the exit status matters.
bool launch(std::vector<std::string> args) {
    const pid_t pid = spawn(std::move(args));
    if (pid <= 0) return false;
    // Reap the child when it ends, without holding up the game.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace engine::childProcess
