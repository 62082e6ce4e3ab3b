#include "game/app/models/dbModel.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/app/models/databaseFile.hpp"
#include "game/app/models/saveBackups.hpp"
#include "game/support/format.hpp"

#include <iostream>
#include <sqlite3.h>

namespace vorpido {
namespace {

constexpr int kStartAttempts = 3;
constexpr double kReachAgainMs = 5000;
constexpr double kSaveEveryMs = 5000;
// How often a long session looks whether a new day asks for a backup.
constexpr double kBackupCheckMs = 10 * 60 * 1000;

void console(const std::string& line) { std::cerr << line << '\n'; }

// Makes an SQL text literal by doubling inner quotes: it's becomes 'it''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        if (c == '\'') result += '\'';
        result += c;
    }
    return result + "'";
}

std::string sqlValue(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number()) return format::numberText(value.get<double>());
    if (value.is_string()) return quoted(value.get<std::string>());
    if (value.is_null()) return "NULL";
    return quoted(engine::jsonText(value));
}

// 1 becomes true and any other value false; a NULL column is absent from the row and stays absent.
void convertBooleans(Record& row, const std::vector<std::string>& booleanColumns) {
    for (const auto& column : booleanColumns) {
        auto found = row.find(column);
        if (found != row.end()) *found = found->is_number() && found->get<double>() == 1;
    }
}

} // namespace

void DbModel::init(const std::string& fileName) {
    const auto& documents = runtime_.directories().documents;
    std::error_code ignored;
    std::filesystem::create_directories(documents, ignored);
    file_ = documents / fileName;
    if (keptAsItIs_) {
        openForReadingOnly();
    } else {
        const databaseFile::Opened opened = databaseFile::open(db_, file_, kStartAttempts);
        writable_ = opened.state == databaseFile::Opened::State::Ready;
        if (opened.state == databaseFile::Opened::State::Damaged) keepUnreadableFile();
        else if (opened.state == databaseFile::Opened::State::Foreign ||
                 opened.state == databaseFile::Opened::State::Newer)
            leaveAsItIs(opened);
        else if (!writable_) {
            tellCannotSave(opened.problem);
            keepTryingToReach();
        }
    }
    if (writable_) {
        // One game per save, so no other copy can be under way.
        saveBackups::removeLeftovers(documents);
        // Before the models touch it, so a backup holds the save as it was left.
        if (saveSchema::read(db_).fit == saveSchema::Fit::Save) backUpWhenDue();
        beginStart();
    }
    backupTimer_ = runtime_.scheduler().every(kBackupCheckMs, [this] {
        if (writable_) backUpWhenDue();
    });
    systemListener_ = runtime_.addSystemListener([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEventType::ApplicationSuspend) leave(false);
        if (event.type == engine::SystemEventType::ApplicationExit) leave(true);
        return false;
    });
}

// A file that is not this version's save is never written: another
// program's is left alone, a newer version's is shown as it stands.
void DbModel::leaveAsItIs(const databaseFile::Opened& opened) {
    writable_ = false;
    if (opened.state == databaseFile::Opened::State::Foreign) {
        tellNeverWritten("Not a Vorpido save", opened.problem,
                         file_.string() + " belongs to another program, so the game leaves it as it is and plays " +
                             "without saving this time. Move that file elsewhere, or start Vorpido with --data-dir " +
                             "to keep your game in another folder.");
        return;
    }
    db_.openReadOnly(file_);
    tellNeverWritten("Saved game from a newer version", opened.problem,
                     "Your saved game " + file_.string() + " was written by a newer version of Vorpido. It is " +
                         "shown as it is, and nothing you do now is saved over it: play it with the newer " +
                         "version to go on.");
}

void DbModel::tellNeverWritten(const std::string& title, const std::string& problem, const std::string& message) {
    keptAsItIs_ = true;
    told_ = true;
    console("progress cannot be saved: " + problem + " (" + file_.string() + ")");
    runtime_.alerts().show(title, message, {"OK"});
}

// The start's writes, the tables of a first launch with them, go to the
// file together; a save without a version is this format, stamped now.
void DbModel::beginStart() {
    starting_ = db_.execute("BEGIN IMMEDIATE") == SQLITE_OK;
    if (saveSchema::read(db_).version < saveSchema::kVersion)
        db_.execute("PRAGMA user_version = " + std::to_string(saveSchema::kVersion));
}

void DbModel::finishStart() {
    if (!starting_) return;
    starting_ = false;
    if (db_.execute("COMMIT") == SQLITE_OK) return;
    tellCannotSave(databaseFile::writeProblem(db_, db_.lastResultCode()));
    db_.execute("ROLLBACK");
}

void DbModel::abandon() {
    starting_ = false;
    db_.close();
}

void DbModel::backUpWhenDue() {
    const auto& documents = runtime_.directories().documents;
    const std::string& version = runtime_.device().appVersion;
    const int64_t now = runtime_.scheduler().calendarSeconds();
    if (!saveBackups::isDue(documents, version, now)) return;
    std::string problem;
    if (!saveBackups::make(db_, documents, version, now, problem)) console("backup failed: " + problem);
}

void DbModel::keepUnreadableFile() {
    const auto kept = databaseFile::moveAside(file_, runtime_.scheduler().calendarSeconds());
    if (!kept) {
        // Neither readable nor movable: play on without saving rather than overwrite it.
        tellCannotSave("it cannot be read or moved aside");
        return;
    }
    writable_ = databaseFile::open(db_, file_, 1).state == databaseFile::Opened::State::Ready;
    const auto backups = saveBackups::list(runtime_.directories().documents);
    const std::string restore = backups.empty()
                                    ? ""
                                    : " The newest backup is " + backups.front().string() + "; vorpido --import-save " +
                                          backups.front().string() + " restores it.";
    runtime_.alerts().show("Saved game unreadable",
                           "Your saved game could not be read, so a new game has started. The old file was kept as " +
                               kept->filename().string() + " in " + kept->parent_path().string() + "." + restore,
                           {"OK"});
}

void DbModel::tellCannotSave(const std::string& problem) {
    tellOnce(problem, "Your progress cannot be saved because " + problem + ". Your saved game " + file_.string() +
                          " is kept as it is, and the game keeps trying to save while you play.");
}

void DbModel::keepAsItIs(const std::string& problem) {
    keptAsItIs_ = true;
    // Before init file_ is empty, and the flag alone steers init to reading only. Later, an open
    // connection is switched over at once.
    if (!file_.empty()) openForReadingOnly();
    const std::filesystem::path& documents = runtime_.directories().documents;
    tellOnce(problem, "Part of the game could not start: " + problem + ". This time the game plays on without " +
                          "saving, and your saved game " + (file_.empty() ? documents : file_).string() +
                          " is kept as it is.");
}

void DbModel::openForReadingOnly() {
    reachTimer_.cancel();
    writable_ = false;
    starting_ = false; // what the start wrote is dropped with the connection
    db_.close();
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file_, ignored)) db_.openSnapshot(file_);
}

void DbModel::tellOnce(const std::string& problem, const std::string& message) {
    if (told_) return;
    told_ = true;
    console("progress cannot be saved: " + problem + " (" + file_.string() + ")");
    runtime_.alerts().show("Progress cannot be saved", message, {"OK"});
}

void DbModel::keepTryingToReach() {
    reachTimer_ = runtime_.scheduler().every(kReachAgainMs, [this] {
        SqliteConnection attempt;
        if (databaseFile::open(attempt, file_, 1).state != databaseFile::Opened::State::Ready) return;
        reachTimer_.cancel();
        attempt.close();
        databaseFile::open(db_, file_, 1);
        writable_ = true;
        beginStart();
        for (const auto& reload : whenReached_) reload();
        finishStart();
    });
}

bool DbModel::write(std::string_view sql, const SqliteConnection::Values& values, Rows rows) {
    if (writable_ && db_.execute(sql, values) == SQLITE_OK && (rows == Rows::MayBeNone || db_.changes() > 0))
        return true;
    ++failedWrites_;
    tellCannotSave(writable_ ? databaseFile::writeProblem(db_, db_.lastResultCode()) : "it is out of reach");
    return false;
}

bool DbModel::writeTogether(const std::function<bool()>& steps) {
    finishStart();
    if (!writable_ || db_.execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        tellCannotSave(databaseFile::writeProblem(db_, db_.lastResultCode()));
        return false;
    }
    if (steps() && db_.execute("COMMIT") == SQLITE_OK) return true;
    if (db_.lastResultCode() != SQLITE_OK) tellCannotSave(databaseFile::writeProblem(db_, db_.lastResultCode()));
    db_.execute("ROLLBACK");
    return false;
}

void DbModel::leave(bool closing) {
    if (!db_.isOpen()) return;
    finishStart();
    for (const auto& save : whenLeaving_) save();
    if (!closing) return;
    console("DB CLOSED");
    db_.close();
}

engine::Subscription DbModel::everySave(SaveStep write) {
    // The first step registered starts the shared timer; later ones join it.
    if (!saveTimer_.isActive()) saveTimer_ = runtime_.scheduler().every(kSaveEveryMs, [this] { saveTogether(); });
    return saveSteps_.add(std::move(write));
}

// All the parts reach the file or none does: a part that is refused (a
// trigger, a view in a table's place) takes the others back with it. While
// the file is out of reach the parts run, find it so, and still do what
// follows an unsaved write (the scores are reported all the same).
void DbModel::saveTogether() {
    finishStart();
    if (writable_ && db_.execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        tellCannotSave(databaseFile::writeProblem(db_, db_.lastResultCode()));
        return;
    }
    const bool together = writable_;
    const std::uint64_t failedBefore = failedWrites_;
    std::vector<std::function<void()>> afterwards;
    saveSteps_.visitUntil([&](const SaveStep& write) {
        if (auto then = write()) afterwards.push_back(std::move(then));
        return false;
    });
    if (together && (failedWrites_ != failedBefore || db_.execute("COMMIT") != SQLITE_OK)) {
        if (failedWrites_ == failedBefore) tellCannotSave(databaseFile::writeProblem(db_, db_.lastResultCode()));
        db_.execute("ROLLBACK");
        return;
    }
    for (const auto& then : afterwards) then();
}

void DbModel::whenLeaving(std::function<void()> save) { whenLeaving_.push_back(std::move(save)); }

void DbModel::whenReached(std::function<void()> reload) { whenReached_.push_back(std::move(reload)); }

void DbModel::createTable(const saveSchema::Table& table, const std::vector<Record>& seedRows) {
    if (!writable_) return;
    if (db_.firstRow("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", {table.name})) return;
    const std::string command = saveSchema::createStatement(table);
    console("create table cmd " + command);
    console("Success create " + std::to_string(db_.execute(command)));
    insertRows(table.name, seedRows);
}

void DbModel::insertRows(const std::string& tableName, const std::vector<Record>& rows) {
    for (const auto& row : rows) {
        std::string names, placeholders;
        SqliteConnection::Values values;
        for (const auto& [column, value] : row.items()) {
            names += (values.empty() ? "" : ",") + column;
            values.push_back(value);
            placeholders += (values.size() == 1 ? "?" : ",?") + std::to_string(values.size());
        }
        if (!writable_) return;
        db_.execute(values.empty()
                        ? "INSERT OR IGNORE INTO " + tableName + " DEFAULT VALUES"
                        : "INSERT OR IGNORE INTO " + tableName + " (" + names + ") VALUES (" + placeholders + ")",
                    values);
    }
}

// Only builds the command; the caller runs it. {"name": "it's", "open": true} gives SET
// name='it''s',open=1. Table name, column names and whereClause go in verbatim, so any text inside
// whereClause must already be quoted. An empty row would leave SET without assignments, so at
// least one column is required.
std::string DbModel::getUpdateRowCmd(const std::string& tableName, const Record& row, const std::string& whereClause) {
    std::string assignments;
    for (const auto& [column, value] : row.items()) {
        assignments += (assignments.empty() ? "" : ",") + column + "=" + sqlValue(value);
    }
    return "UPDATE " + tableName + " SET " + assignments + " WHERE " + whereClause + ";";
}

std::vector<Record> DbModel::getList(const std::string& query, const std::vector<std::string>& booleanColumns) {
    std::vector<Record> rows = db_.rows(query);
    for (auto& row : rows) convertBooleans(row, booleanColumns);
    return rows;
}

std::optional<Record> DbModel::getBoundRow(std::string_view query, const SqliteConnection::Values& values) {
    return db_.firstRow(query, values);
}

std::optional<Record> DbModel::getRow(const std::string& query, const std::vector<std::string>& booleanColumns) {
    auto row = db_.firstRow(query);
    if (row) convertBooleans(*row, booleanColumns);
    return row;
}

} // namespace vorpido
