#include "game/app/helpers/saveTransfer.hpp"

#include "engine/backend/DataFolderLock.hpp"
#include "game/app/helpers/oneGamePerSave.hpp"
#include "game/app/models/databaseFile.hpp"
#include "game/app/models/saveBackups.hpp"
#include "game/app/models/saveImport.hpp"
#include "game/app/models/saveSchema.hpp"

#include <sqlite3.h>

#include <ctime>
#include <iostream>
#include <optional>

namespace vorpido::saveTransfer {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSaveName = "data.db";

bool isGameSave(const fs::path& file) {
    SqliteConnection db;
    if (db.openToCopy(file) != SQLITE_OK) return false;
    const saveSchema::Fit fit = saveSchema::read(db).fit;
    return db.lastResultCode() == SQLITE_OK && (fit == saveSchema::Fit::Save || fit == saveSchema::Fit::Newer);
}

// Why an export may not write `file`: only a new file, or an earlier saved game, is replaced.
std::optional<std::string> faultOfTarget(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (error) return "it cannot be examined (" + error.message() + ")";
    if (status.type() != fs::file_type::regular) return "it exists and is not a regular file";
    if (!isGameSave(file)) return "it exists and is not a Vorpido saved game";
    return std::nullopt;
}

std::optional<std::string> faultOfSource(SqliteConnection& source, const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return "it is not a file";
    if (source.openToCopy(file) != SQLITE_OK) return "it cannot be opened";
    return std::nullopt;
}

} // namespace

int exportSave(const fs::path& documents, const fs::path& file, std::ostream& out, std::ostream& errors) {
    const fs::path save = documents / kSaveName;
    std::error_code error;
    if (!fs::exists(save, error)) {
        errors << "vorpido: there is no saved game in " << documents.string() << '\n';
        return 1;
    }
    if (const auto fault = faultOfTarget(file)) {
        errors << "vorpido: will not write " << file.string() << ": " << *fault
               << "; name a new file to export to; nothing was written\n";
        return 1;
    }
    // Read only, and through SQLite, so what the journal holds comes along. A
    // game that plays on the save meanwhile keeps its journal beside it; one
    // that is not running cannot start until the copy is made.
    const engine::DataFolderLock lock(documents / oneGamePerSave::kLockFile);
    SqliteConnection db;
    if (db.openToCopy(save) != SQLITE_OK || !isGameSave(save)) {
        errors << "vorpido: cannot read " << save.string() << ": it is not a sound saved game\n";
        return 1;
    }
    std::string problem;
    if (!saveBackups::copyTo(db, file, problem)) {
        errors << "vorpido: cannot write " << file.string() << ": " << problem << '\n';
        return 1;
    }
    out << "Saved game exported to " << fs::absolute(file, error).string() << '\n';
    return 0;
}

int importSave(const fs::path& documents, const std::string& version, int64_t calendarSeconds, const fs::path& file,
               std::ostream& out, std::ostream& errors) {
    std::error_code error;
    fs::create_directories(documents, error);
    const engine::DataFolderLock lock(documents / oneGamePerSave::kLockFile);
    if (lock.isTakenByAnother()) {
        errors << "vorpido: " << oneGamePerSave::alreadyRunning(documents) << " Nothing was imported.\n";
        return 1;
    }
    SqliteConnection source, fresh;
    std::optional<std::string> fault = faultOfSource(source, file);
    if (!fault) fault = fresh.openInMemory() == SQLITE_OK ? saveImport::copyChecked(source, fresh) : "out of memory";
    if (fault) {
        errors << "vorpido: " << file.string() << " is not a saved game (" << *fault << "); nothing changed\n";
        return 1;
    }
    const fs::path save = documents / kSaveName;
    SqliteConnection current;
    const databaseFile::Opened opened = databaseFile::open(current, save, 1);
    std::string kept, problem;
    if (opened.state == databaseFile::Opened::State::Damaged) {
        const auto aside = databaseFile::moveAside(save, calendarSeconds);
        if (!aside) {
            errors << "vorpido: cannot move the damaged " << save.string() << " aside; nothing changed\n";
            return 1;
        }
        kept = aside->string();
        databaseFile::open(current, save, 1);
    } else if (opened.state == databaseFile::Opened::State::Foreign) {
        errors << "vorpido: " << save.string() << " belongs to another program, not Vorpido; move it away first; "
               << "nothing changed\n";
        return 1;
    } else if (opened.state == databaseFile::Opened::State::Newer) {
        // The player chose to go back to FILE; the newer save is kept as a backup.
        current.open(save);
    } else if (opened.state != databaseFile::Opened::State::Ready) {
        errors << "vorpido: cannot write " << save.string() << ": " << opened.problem << "; nothing changed\n";
        return 1;
    }
    if (saveSchema::read(current).fit != saveSchema::Fit::Empty) {
        const auto backup = saveBackups::make(current, documents, version, calendarSeconds, problem);
        if (!backup) {
            errors << "vorpido: cannot back up " << save.string() << ": " << problem << "; nothing changed\n";
            return 1;
        }
        kept = backup->string();
    }
    // Out of WAL for the copy, which then may bring its own page size; the
    // copy is one transaction, so a kill leaves the old save or the new one.
    current.execute("PRAGMA journal_mode=DELETE");
    const int code = fresh.copyInto(current);
    current.execute("PRAGMA journal_mode=WAL");
    if (code != SQLITE_OK) {
        errors << "vorpido: cannot install " << file.string() << " (" << sqlite3_errstr(code) << ")\n";
        return 1;
    }
    out << "Saved game imported from " << file.string() << " into " << save.string()
        << (kept.empty() ? "" : "; the previous one was kept as " + kept) << '\n';
    return 0;
}

std::vector<engine::GameTool> tools(const std::string& version) {
    return {
        {"--export-save", "FILE", "write a copy of the saved game to FILE (a new file, or an earlier export)",
         [](const engine::Directories& places, const std::string& file) {
             return exportSave(places.documents, file, std::cout, std::cerr);
         }},
        {"--import-save", "FILE", "replace the saved game by FILE (the current one is kept as a backup)",
         [version](const engine::Directories& places, const std::string& file) {
             return importSave(places.documents, version, std::time(nullptr), file, std::cout, std::cerr);
         }},
    };
}

} // namespace vorpido::saveTransfer
