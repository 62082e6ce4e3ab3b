#pragma once
// `vorpido --simulate ...` is played by a program of its own, installed beside
// the game, so that the game itself neither links nor loads the report's
// drawing libraries.
#include <filesystem>
#include <vector>

namespace vorpido::simulate {

constexpr const char* kSimulatorName = "vorpido-simulate";

// Where the simulator is: beside this program (the build tree), else at
// `installedRelative` from this program's folder. Empty when in neither.
std::filesystem::path findSimulator(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& installedRelative);

// Replaces this process with the simulator, handing on `argv` as they are;
// returns only when it could not, with exit status 1 after saying why.
int startSimulator(char** argv, const std::filesystem::path& installedRelative);

} // namespace vorpido::simulate
