#pragma once
// Things a player's disk may hold where the game expects a small file: each
// must be skipped without stopping, throwing or hanging the start.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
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

// All the odd things, and regular files holding each of `contents` (name, text).
inline std::vector<OddFile> allAnd(const std::vector<std::pair<std::string, std::string>>& contents) {
    std::vector<OddFile> files = all();
    for (const auto& [name, text] : contents)
        files.push_back({name, [text = text](const std::filesystem::path& file) {
                             std::ofstream(file, std::ios::binary) << text;
                         }});
    return files;
}

// The types of what was kept aside as FILE.unreadable-... beside `file`.
inline std::vector<std::filesystem::file_type> keptAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::vector<fs::file_type> kept;
    std::error_code unreachable;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), unreachable))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".unreadable-"))
            kept.push_back(fs::symlink_status(entry.path()).type());
    return kept;
}

} // namespace oddfiles
