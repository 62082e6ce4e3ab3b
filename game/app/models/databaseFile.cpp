#include "game/app/models/databaseFile.hpp"

#include "engine/core/SmallFiles.hpp"
#include "game/app/models/saveSchema.hpp"

#include <cerrno>
#include <chrono>
#include <sqlite3.h>
#include <system_error>
#include <thread>

namespace vorpido::databaseFile {
namespace fs = std::filesystem;
namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(100);

// Something other than a database file in the save's place is never opened:
// a dangling link would create a database wherever it points.
std::optional<std::string> oddPlace(const fs::path& file) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(file, error);
    if (link.type() == fs::file_type::not_found) return std::nullopt;
    if (error) return file.filename().string() + " cannot be examined (" + error.message() + ")";
    const fs::file_status target = fs::status(file, error);
    if (target.type() == fs::file_type::not_found) return file.filename().string() + " is a link to a missing file";
    if (target.type() == fs::file_type::directory) return file.filename().string() + " is a folder";
    if (target.type() != fs::file_type::regular) return file.filename().string() + " is not a regular file";
    return std::nullopt;
}

bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Failures after which the file may still be read as it stands, to show the
// player's progress while it cannot be written.
bool mayReadSnapshot(int code) {
    return code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN || code == SQLITE_READONLY ||
           code == SQLITE_PERM || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// SQLITE_OK for a sound file, else the code that stopped the check
// (SQLITE_CORRUPT for a check that found damage).
int check(SqliteConnection& db) {
    const auto result = db.firstRow("PRAGMA quick_check");
    if (db.lastResultCode() != SQLITE_OK) return db.lastResultCode() & 0xff;
    return result && result->value("quick_check", "") == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

void configure(SqliteConnection& db) {
    // WAL with NORMAL sync: a commit survives a killed process, and a kill
    // mid-write never damages the file.
    db.execute("PRAGMA journal_mode=WAL");
    db.execute("PRAGMA synchronous=NORMAL");
}

} // namespace

std::string writeProblem(const SqliteConnection& db, int resultCode) {
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_CONSTRAINT: return "the saved game refuses changes";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using it";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return "its folder or file cannot be written";
    case SQLITE_IOERR: return db.lastSystemError() == ENOSPC ? "the disk is full" : "the disk reported an error";
    case SQLITE_MISUSE: return "it could not be opened";
    default: return sqlite3_errstr(resultCode);
    }
}

Opened open(SqliteConnection& db, const fs::path& file, int attempts) {
    if (const auto odd = oddPlace(file)) {
        db.close();
        return {Opened::State::Unreachable, *odd};
    }
    int code = SQLITE_OK;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (attempt > 1) std::this_thread::sleep_for(kRetryPause);
        code = db.open(file) & 0xff;
        if (code == SQLITE_OK) code = check(db);
        if (code == SQLITE_OK) {
            const saveSchema::Fit fit = saveSchema::read(db).fit;
            if (fit == saveSchema::Fit::Foreign || fit == saveSchema::Fit::Newer) {
                db.close();
                if (fit == saveSchema::Fit::Newer) return {Opened::State::Newer, "a newer version of Vorpido wrote it"};
                return {Opened::State::Foreign, file.filename().string() + " belongs to another program"};
            }
            configure(db);
            return {Opened::State::Ready, {}};
        }
        if (isDamage(code)) {
            db.close();
            return {Opened::State::Damaged, {}};
        }
    }
    const std::string problem = writeProblem(db, code);
    std::error_code ignored;
    if (mayReadSnapshot(code) && fs::exists(file, ignored) && db.openSnapshot(file) == SQLITE_OK &&
        check(db) == SQLITE_OK)
        return {Opened::State::Snapshot, problem};
    db.close();
    return {Opened::State::Unreachable, problem};
}

std::optional<fs::path> moveAside(const fs::path& file, int64_t calendarSeconds) {
    auto kept = engine::keepAside(file, calendarSeconds);
    if (!kept) return std::nullopt;
    std::error_code ignored;
    // The journal belongs to the old file; left in place it would be replayed
    // into the fresh one.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + companion;
        if (fs::exists(from, ignored)) fs::rename(from, kept->string() + companion, ignored);
    }
    return kept;
}

} // namespace vorpido::databaseFile
