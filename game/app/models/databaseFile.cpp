#include "game/app/models/databaseFile.hpp"

#include <ctime>
#include <string>
#include <system_error>

namespace vorpido::databaseFile {
namespace {

std::string dateStamp(int64_t calendarSeconds) {
    const std::time_t time = static_cast<std::time_t>(calendarSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path freeName(const std::filesystem::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".unreadable-" + stamp;
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

} // namespace

void configure(SqliteConnection& db) {
    // WAL with NORMAL sync: a commit survives a killed process, and a kill
    // mid-write never damages the file.
    db.execute("PRAGMA journal_mode=WAL");
    db.execute("PRAGMA synchronous=NORMAL");
}

bool isReadable(SqliteConnection& db) {
    const auto check = db.firstRow("PRAGMA quick_check");
    return check && check->value("quick_check", "") == "ok";
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, int64_t calendarSeconds) {
    const std::filesystem::path kept = freeName(file, dateStamp(calendarSeconds));
    std::error_code failed;
    std::filesystem::rename(file, kept, failed);
    if (failed) return std::nullopt;
    std::error_code ignored;
    // The journal belongs to the old file; left in place it would be replayed
    // into the fresh one.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, kept.string() + companion, ignored);
    }
    return kept;
}

} // namespace vorpido::databaseFile
