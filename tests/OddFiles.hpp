#pragma once
// Things a player's disk may hold where the game expects a small file: each
// must be skipped without stopping, throwing or hanging the start.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace oddfiles {

struct OddFile {
    std::string name;
    std::function<void(const std::filesystem::path& file)> make;
};

inline std::vector<OddFile> all() {
    namespace fs = std::filesystem;
    return {
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"a FIFO", [](const fs::path& file) { mkfifo(file.c_str(), 0644); }},
        // The path cannot be resolved: a status query on it fails with an
        // error of its own, as an unsearchable folder's does.
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
        {"inside a link loop",
         [](const fs::path& file) {
             fs::remove_all(file.parent_path());
             fs::create_symlink(file.parent_path().filename(), file.parent_path());
         }},
    };
}

} // namespace oddfiles
