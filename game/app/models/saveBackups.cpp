#include "game/app/models/saveBackups.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <unistd.h>

namespace vorpido::saveBackups {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPrefix = "data-", kSuffix = ".db", kTemporary = ".db.tmp";
constexpr std::size_t kStampLength = 15; // YYYYMMDD-HHMMSS
constexpr int kSequenceDigits = 6;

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

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A backup's name read back: data-[SEQUENCE-]YYYYMMDD-HHMMSS-vVERSION.db,
// without the sequence for those of earlier builds, which count as made first.
struct Backup {
    fs::path path;
    uint64_t sequence = 0;
    std::string day, version;
};

std::optional<Backup> parse(const fs::path& path) {
    const std::string name = path.filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    std::string_view rest(name);
    rest.remove_prefix(kPrefix.size());
    rest.remove_suffix(kSuffix.size());
    Backup backup;
    backup.path = path;
    const std::size_t dash = rest.find('-');
    if (dash != std::string_view::npos && dash != 8 && isDigits(rest.substr(0, dash))) {
        backup.sequence = std::stoull(std::string(rest.substr(0, dash)));
        rest.remove_prefix(dash + 1);
    }
    if (rest.size() < kStampLength + 2 || !isDigits(rest.substr(0, 8)) || rest.substr(kStampLength, 2) != "-v")
        return std::nullopt;
    backup.day = std::string(rest.substr(0, 8));
    backup.version = std::string(rest.substr(kStampLength + 2));
    return backup;
}

std::vector<Backup> backupsIn(const fs::path& documents) {
    std::vector<Backup> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder(documents), error), end; !error && entry != end; entry.increment(error)) {
        if (!entry->is_regular_file(error)) continue;
        if (auto backup = parse(entry->path())) found.push_back(std::move(*backup));
    }
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        return a.path.filename() > b.path.filename();
    });
    return found;
}

std::string sequenceText(uint64_t sequence) {
    std::string text = std::to_string(sequence);
    return std::string(text.size() < kSequenceDigits ? kSequenceDigits - text.size() : 0, '0') + text;
}

} // namespace

fs::path folder(const fs::path& documents) { return documents / "backups"; }

std::vector<fs::path> list(const fs::path& documents) {
    std::vector<fs::path> paths;
    for (const Backup& backup : backupsIn(documents)) paths.push_back(backup.path);
    return paths;
}

bool isDue(const fs::path& documents, const std::string& version, int64_t calendarSeconds) {
    const auto backups = backupsIn(documents);
    if (backups.empty() || backups.front().day != localStamp(calendarSeconds).substr(0, 8)) return true;
    return std::none_of(backups.begin(), backups.end(),
                        [&](const Backup& backup) { return backup.version == safeVersion(version); });
}

bool copyTo(SqliteConnection& save, const fs::path& file, std::string& problem) {
    // A name of its own, so nothing already beside the file is ever replaced.
    std::string temporary = file.string() + ".tmp-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        problem = "cannot create a file in " + file.parent_path().string();
        return false;
    }
    ::close(descriptor);
    int code = SQLITE_OK;
    {
        SqliteConnection copy;
        code = copy.open(temporary);
        if (code == SQLITE_OK) code = save.copyInto(copy);
    }
    if (code == SQLITE_OK && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    problem = code == SQLITE_OK ? "cannot rename " + temporary : sqlite3_errstr(code);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

std::optional<fs::path> make(SqliteConnection& save, const fs::path& documents, const std::string& version,
                             int64_t calendarSeconds, std::string& problem) {
    std::error_code error;
    fs::create_directories(folder(documents), error);
    const auto before = backupsIn(documents);
    const uint64_t sequence = before.empty() ? 1 : before.front().sequence + 1;
    const fs::path backup =
        folder(documents) / (std::string(kPrefix) + sequenceText(sequence) + "-" + localStamp(calendarSeconds) + "-v" +
                             safeVersion(version) + std::string(kSuffix));
    if (!copyTo(save, backup, problem)) return std::nullopt;
    const auto backups = backupsIn(documents);
    for (std::size_t old = kKept; old < backups.size(); ++old) {
        if (backups[old].path != backup) fs::remove(backups[old].path, error);
    }
    return backup;
}

void removeLeftovers(const fs::path& documents) {
    std::error_code error;
    for (fs::directory_iterator entry(folder(documents), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(kPrefix) && name.find(kTemporary) != std::string::npos) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

} // namespace vorpido::saveBackups
