#include "game/simulate/simulatorProgram.hpp"

#include "engine/backend/LaunchSetup.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace vorpido::simulate {

std::filesystem::path findSimulator(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& installedRelative) {
    for (const std::filesystem::path& place : {programFolder, programFolder / installedRelative}) {
        std::filesystem::path program = (place / kSimulatorName).lexically_normal();
        if (access(program.c_str(), X_OK) == 0) return program;
    }
    return {};
}

int startSimulator(char** argv, const std::filesystem::path& installedRelative) {
    const std::filesystem::path folder = engine::executableFolder();
    const std::filesystem::path program = findSimulator(folder, installedRelative);
    if (program.empty()) {
        std::cerr << "vorpido: --simulate needs " << kSimulatorName << ", which is in neither " << folder.string()
                  << " nor " << (folder / installedRelative).lexically_normal().string() << '\n';
        return 1;
    }
    std::string name = program.string();
    argv[0] = name.data();
    execv(name.c_str(), argv);
    std::cerr << "vorpido: cannot start " << name << ": " << std::strerror(errno) << '\n';
    return 1;
}

} // namespace vorpido::simulate
