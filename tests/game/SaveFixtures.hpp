#pragma once
// Saves of today's format, made by the build before the save format had a
// version, and a file's bytes to compare. Read a fixture through a copy:
// SQLite may leave files beside what it opens.
#include <filesystem>
#include <fstream>
#include <string>

namespace vorpido::testing {

inline std::filesystem::path fixtureSave(const std::string& name) {
    return std::filesystem::path(VORPIDO_FIXTURES) / "saves" / name;
}

inline std::filesystem::path fixtureCopy(const std::string& name, const std::filesystem::path& dir) {
    auto copy = dir / ("fixture-" + name);
    std::filesystem::copy_file(fixtureSave(name), copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace vorpido::testing
