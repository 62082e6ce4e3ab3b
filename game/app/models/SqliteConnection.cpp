/*
 * Owns one SQLite handle and runs its queries along one path: prepare counts and binds, the
 * statement is stepped, and finish folds its code into lastResultCode_. A query on a closed
 * connection records SQLITE_MISUSE and runs nothing. Statements are locals, so each is finalized
 * before the public call returns.
 */
#include "game/app/models/SqliteConnection.hpp"

#include <sqlite3.h>

namespace vorpido {

SqliteConnection::~SqliteConnection() { close(); }

namespace {

constexpr int kBusyWaitMs = 100;

} // namespace

int SqliteConnection::open(const std::filesystem::path& file) {
    close();
    const int code = sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails; closing it frees that handle and
    // makes isOpen() false.
    if (code != SQLITE_OK) close();
    else sqlite3_busy_timeout(connection_, kBusyWaitMs);
    return code;
}

int SqliteConnection::openSnapshot(const std::filesystem::path& file) {
    close();
    // immutable=1 tells SQLite that the file cannot change, so it skips locking and change checks.
    char* uri = sqlite3_mprintf("file:%q?immutable=1", file.c_str());
    const int code = sqlite3_open_v2(uri, &connection_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    if (code != SQLITE_OK) close();
    return code;
}

int SqliteConnection::lastSystemError() const { return connection_ ? sqlite3_system_errno(connection_) : 0; }

int SqliteConnection::changes() const { return connection_ ? sqlite3_changes(connection_) : 0; }

int SqliteConnection::copyInto(SqliteConnection& destination) {
    if (!connection_ || !destination.connection_) return SQLITE_MISUSE;
    sqlite3_backup* copy = sqlite3_backup_init(destination.connection_, "main", connection_, "main");
    // A failed sqlite3_backup_init leaves its error on the destination handle.
    if (!copy) return sqlite3_errcode(destination.connection_);
    const int stepped = sqlite3_backup_step(copy, -1);
    // Needed even after a failed step, because it frees the backup object. The step's own code is
    // then the one returned.
    const int finished = sqlite3_backup_finish(copy);
    return stepped == SQLITE_DONE ? finished : stepped;
}

int SqliteConnection::finish(const SqliteStatement& statement) {
    const int code = statement.resultCode();
    // SQLITE_ROW counts as success because firstRow stops at a row without stepping on to
    // SQLITE_DONE.
    lastResultCode_ = code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
    return lastResultCode_;
}

void SqliteConnection::close() {
    if (!connection_) return;
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

SqliteStatement SqliteConnection::prepare(std::string_view sql, const Values& values) {
    ++statementCount_;
    SqliteStatement statement(connection_, sql);
    statement.bindAll(values);
    return statement;
}

int SqliteConnection::execute(std::string_view sql, const Values& values) {
    if (!connection_) return lastResultCode_ = SQLITE_MISUSE;
    SqliteStatement statement = prepare(sql, values);
    while (statement.step()) {}
    return finish(statement);
}

void SqliteConnection::forEachRow(std::string_view sql, const Values& values,
                                  const std::function<void(const Record&)>& onRow) {
    if (!connection_) {
        lastResultCode_ = SQLITE_MISUSE;
        return;
    }
    SqliteStatement statement = prepare(sql, values);
    while (statement.step()) onRow(statement.currentRow());
    finish(statement);
}

std::vector<Record> SqliteConnection::rows(std::string_view sql, const Values& values) {
    std::vector<Record> result;
    forEachRow(sql, values, [&](const Record& row) { result.push_back(row); });
    return result;
}

std::optional<Record> SqliteConnection::firstRow(std::string_view sql, const Values& values) {
    if (!connection_) {
        lastResultCode_ = SQLITE_MISUSE;
        return std::nullopt;
    }
    SqliteStatement statement = prepare(sql, values);
    const bool hasRow = statement.step();
    finish(statement);
    // No row and a failure both give nullopt; lastResultCode() tells them apart. finish resets
    // nothing, so the row can still be read below.
    if (!hasRow) return std::nullopt;
    return statement.currentRow();
}

} // namespace vorpido
