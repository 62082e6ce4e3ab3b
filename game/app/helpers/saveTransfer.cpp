/*
 * Carries out the two command-line options that copy a saved game out of or into a data directory.
 * Both functions report to the streams they are given and return 0 for success or 1 for failure,
 * as exit codes. Import works in a strict order: check the candidate, secure the present save,
 * then copy over it, so a refused file never touches the save.
 */
#include "game/app/helpers/saveTransfer.hpp"

#include "game/app/models/databaseFile.hpp"
#include "game/app/models/saveBackups.hpp"

#include <ctime>
#include <iostream>
#include <optional>

namespace vorpido::saveTransfer {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSaveName = "data.db";
// Only the presence of these tables is checked, not their columns or rows.
const char* const kSaveTables[] = {"objectTable", "itemTable", "settingsTable", "statisticTable"};

// Why `candidate` is not a sound saved game, or nothing when it is.
std::optional<std::string> faultOfCandidate(SqliteConnection& candidate, const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return "it is not a file";
    // On success the connection stays open, and importSave later copies from this same snapshot,
    // so what was checked is what gets installed.
    if (candidate.openSnapshot(file) != 0) return "it cannot be opened";
    // SQLite answers a single row "ok" for a sound database and describes the damage otherwise, so
    // the first row is enough.
    const auto check = candidate.firstRow("PRAGMA integrity_check");
    if (!check || check->value("integrity_check", "") != "ok") return "it is not a sound database";
    for (const char* table : kSaveTables) {
        if (!candidate.firstRow("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", {table}))
            return std::string("it has no ") + table;
    }
    return std::nullopt;
}

} // namespace

int exportSave(const fs::path& documents, const fs::path& file, std::ostream& out, std::ostream& errors) {
    const fs::path save = documents / kSaveName;
    std::error_code error;
    // Tested before opening, so a wrong directory is reported as having no save instead of being
    // opened as a database.
    if (!fs::exists(save, error)) {
        errors << "vorpido: there is no saved game in " << documents.string() << '\n';
        return 1;
    }
    SqliteConnection db;
    const databaseFile::Opened opened = databaseFile::open(db, save, 1);
    // A state other than Damaged is accepted here as long as the connection is open; import is
    // stricter and demands Ready.
    if (opened.state == databaseFile::Opened::State::Damaged || !db.isOpen()) {
        errors << "vorpido: cannot read " << save.string() << ": "
               << (opened.problem.empty() ? "it is damaged" : opened.problem) << '\n';
        return 1;
    }
    std::string problem;
    if (!saveBackups::copyTo(db, file, problem)) {
        errors << "vorpido: cannot write " << file.string() << ": " << problem << '\n';
        return 1;
    }
    // The absolute path shows where a relative FILE ended up, and the error code overload keeps a
    // failure from throwing.
    out << "Saved game exported to " << fs::absolute(file, error).string() << '\n';
    return 0;
}

int importSave(const fs::path& documents, const std::string& version, int64_t calendarSeconds, const fs::path& file,
               std::ostream& out, std::ostream& errors) {
    SqliteConnection candidate;
    if (const auto fault = faultOfCandidate(candidate, file)) {
        errors << "vorpido: " << file.string() << " is not a saved game (" << *fault << "); nothing changed\n";
        return 1;
    }
    std::error_code error;
    // Lets a save be imported into a directory that does not exist yet. A failure is not tested
    // here, since the open below cannot succeed without the directory.
    fs::create_directories(documents, error);
    const fs::path save = documents / kSaveName;
    SqliteConnection current;
    const databaseFile::Opened opened = databaseFile::open(current, save, 1);
    std::string kept, problem;
    if (opened.state == databaseFile::Opened::State::Damaged) {
        // A damaged save cannot go through the normal backup, so the file itself is moved away
        // under a name made with the given time, and a new database is opened in its place.
        const auto aside = databaseFile::moveAside(save, calendarSeconds);
        if (!aside) {
            errors << "vorpido: cannot move the damaged " << save.string() << " aside; nothing changed\n";
            return 1;
        }
        kept = aside->string();
        databaseFile::open(current, save, 1);
    } else if (opened.state != databaseFile::Opened::State::Ready) {
        errors << "vorpido: cannot write " << save.string() << ": " << opened.problem << "; nothing changed\n";
        return 1;
    } else if (current.firstRow("SELECT name FROM sqlite_master")) {
        // Reached only when the database has at least one schema entry. A newly created one has
        // none, so a first import makes no backup and the final message mentions no previous save.
        const auto backup = saveBackups::make(current, documents, version, calendarSeconds, problem);
        if (!backup) {
            errors << "vorpido: cannot back up " << save.string() << ": " << problem << "; nothing changed\n";
            return 1;
        }
        kept = backup->string();
    }
    // Out of WAL for the copy, which then may bring its own page size.
    current.execute("PRAGMA journal_mode=DELETE");
    // Replaces the whole content of the current database, which is why the backup had to succeed
    // first.
    const int code = candidate.copyInto(current);
    // Runs before the result is tested, so WAL is requested again after a failed copy too.
    current.execute("PRAGMA journal_mode=WAL");
    if (code != 0) {
        errors << "vorpido: cannot install " << file.string() << " (SQLite error " << code << ")\n";
        return 1;
    }
    out << "Saved game imported from " << file.string() << " into " << save.string()
        << (kept.empty() ? "" : "; the previous one was kept as " + kept) << '\n';
    return 0;
}

std::vector<engine::GameTool> tools(const std::string& version) {
    // The import handler holds its own copy of version, because it runs after this function has
    // returned and the reference may be gone.
    return {
        {"--export-save", "FILE", "write a copy of the saved game to FILE",
         [](const engine::Directories& places, const std::string& file) {
             return exportSave(places.documents, file, std::cout, std::cerr);
         }},
        {"--import-save", "FILE", "replace the saved game by FILE (the current one is kept as a backup)",
         [version](const engine::Directories& places, const std::string& file) {
             // The clock is read when the option runs, not when the table is built.
             return importSave(places.documents, version, std::time(nullptr), file, std::cout, std::cerr);
         }},
    };
}

} // namespace vorpido::saveTransfer
