#pragma once
// Starting the desktop's helper programs: always an argument vector found on
// PATH, never a shell, so no text the game passes can become a command.
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine::childProcess {

// Starts `args` (args[0] looked up on PATH) with the given file actions;
// returns the child's pid, or -1 when it could not be started.
pid_t spawn(std::vector<std::string> args, void* fileActions = nullptr);

// Starts `args` without waiting for it; the child is reaped when it ends.
// False when it could not be started.
bool launch(std::vector<std::string> args);

} // namespace engine::childProcess
