/*
 * Copies the open save into stamped files in a backups folder and removes the oldest. The file
 * name carries what the rules need, a local time of fixed width and the version, as in
 * data-YYYYMMDD-HHMMSS-v1.4.db, so sorting by name sorts by time. isDue reads the day and version
 * back out of those names; make writes a new copy, then lists the folder again to prune it.
 */
#include "game/app/models/saveBackups.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace vorpido::saveBackups {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPrefix = "data-", kSuffix = ".db";
constexpr std::size_t kStampLength = 15; // YYYYMMDD-HHMMSS

std::string localStamp(int64_t calendarSeconds) {
    const auto time = static_cast<std::time_t>(calendarSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Puts _ for anything but letters, digits and dots, so 1.4-b2 becomes 1.4_b2 and a slash cannot
// split the path.
std::string safeVersion(const std::string& version) {
    std::string safe;
    for (char c : version) safe += std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
    return safe;
}

// Requires more than 23 characters, which keeps the substr calls in dayOf and versionOf within the
// name. A leftover .tmp file fails the suffix test.
bool isBackupName(const std::string& name) {
    return name.size() > kPrefix.size() + kStampLength + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

std::string dayOf(const std::string& name) { return name.substr(kPrefix.size(), 8); }

std::string versionOf(const std::string& name) {
    const std::size_t start = kPrefix.size() + kStampLength + 2; // "-v"
    return start < name.size() - kSuffix.size() ? name.substr(start, name.size() - kSuffix.size() - start) : "";
}

} // namespace

fs::path folder(const fs::path& documents) { return documents / "backups"; }

std::vector<fs::path> list(const fs::path& documents) {
    std::vector<fs::path> found;
    std::error_code error;
    // A missing folder sets error at once, and the list stays empty.
    for (fs::directory_iterator entry(folder(documents), error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error) && isBackupName(entry->path().filename().string()))
            found.push_back(entry->path());
    }
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    return found;
}

bool isDue(const fs::path& documents, const std::string& version, int64_t calendarSeconds) {
    const auto backups = list(documents);
    if (backups.empty() || dayOf(backups.front().filename().string()) != localStamp(calendarSeconds).substr(0, 8))
        return true;
    // Even with a backup from today, a version that has none among those kept is due one.
    return std::none_of(backups.begin(), backups.end(), [&](const fs::path& backup) {
        return versionOf(backup.filename().string()) == safeVersion(version);
    });
}

bool copyTo(SqliteConnection& save, const fs::path& file, std::string& problem) {
    // The copy is written under a temporary name, so an interrupted one is not listed as a backup.
    const fs::path temporary = file.string() + ".tmp";
    std::error_code ignored;
    fs::remove(temporary, ignored);
    int code = SQLITE_OK;
    {
        // Scoped to this block so that the connection object is gone before its file is renamed.
        SqliteConnection copy;
        code = copy.open(temporary);
        if (code == SQLITE_OK) code = save.copyInto(copy);
    }
    if (code == SQLITE_OK && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    problem = code == SQLITE_OK ? "cannot rename " + temporary.string() : sqlite3_errstr(code);
    fs::remove(temporary, ignored);
    return false;
}

std::optional<fs::path> make(SqliteConnection& save, const fs::path& documents, const std::string& version,
                             int64_t calendarSeconds, std::string& problem) {
    std::error_code error;
    fs::create_directories(folder(documents), error);
    const fs::path backup = folder(documents) / (std::string(kPrefix) + localStamp(calendarSeconds) + "-v" +
                                                 safeVersion(version) + std::string(kSuffix));
    if (!copyTo(save, backup, problem)) return std::nullopt;
    const auto backups = list(documents);
    // Reached only after a good copy, so a failed one costs no older backup. The list is newest
    // first, so the indexes from kKept on are the oldest.
    for (std::size_t old = kKept; old < backups.size(); ++old) fs::remove(backups[old], error);
    return backup;
}

} // namespace vorpido::saveBackups
